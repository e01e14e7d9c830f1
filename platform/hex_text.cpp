/*
 * Builds hexadecimal text from the lowest four bits up, putting each digit in front.
 */
#include "platform/hex_text.h"

namespace brax {

std::string hexText(std::uint32_t value, int digits, HexLetters letters) {
  const char* const kDigits = letters == HexLetters::upper ? "0123456789ABCDEF" : "0123456789abcdef";
  std::string text;
  // Zero with `digits` at 0 or below gives empty text.
  for (int place = 0; place < digits || value != 0; ++place) {
    text.insert(text.begin(), kDigits[value & 15]);
    value >>= 4;
  }
  return text;
}

}  // namespace brax
