/*
 * Splits text into UTF-8 characters, copying those a terminal shows and turning the rest into hex
 * escapes.
 */
#include "platform/printable.h"

#include "platform/hex_text.h"
#include "platform/utf8.h"

namespace brax {

namespace {
void escapeByte(unsigned char byte, std::string& out) { out += "\\x" + hexText(byte, 2); }
}  // namespace

std::string printable(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  while (!text.empty()) {
    const std::size_t length = utf8SequenceLength(text);
    // An invalid byte is taken alone, so the loop still advances and decoding resumes at the next
    // byte.
    const std::string_view character = text.substr(0, length == 0 ? 1 : length);
    const unsigned int code = length == 0 ? 0 : utf8CodePoint(character);
    const bool control = code < 0x20 || (code >= 0x7F && code <= 0x9F);
    if (length == 0 || control) {
      // A C1 control such as U+0085 is two bytes, so it gives two escapes.
      for (char c : character) escapeByte(static_cast<unsigned char>(c), out);
    } else {
      out += character;
    }
    text.remove_prefix(character.size());
  }
  return out;
}

}  // namespace brax
