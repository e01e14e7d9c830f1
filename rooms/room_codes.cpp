#include "rooms/room_codes.h"

#include <cstdint>
#include <vector>

#include "rooms/system_random.h"

namespace brax {

namespace {
std::string randomWord(std::size_t length) {
  std::vector<std::uint8_t> bytes(length);
  systemRandomBytes(bytes.data(), bytes.size());
  std::string word;
  // 256 is a multiple of 32, so the low five bits of a byte are uniform.
  for (std::uint8_t byte : bytes) word += kRoomAlphabet[byte & 31];
  return word;
}

char lowered(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
}  // namespace

std::string newRoomCode() { return randomWord(kRoomCodeLength); }
std::string newMachineId() { return randomWord(kMachineIdLength); }
std::string newSessionId() { return randomWord(kSessionLength); }

bool isRoomWord(std::string_view text, std::size_t length) {
  if (text.size() != length) return false;
  for (char c : text) {
    if (kRoomAlphabet.find(c) == std::string_view::npos) return false;
  }
  return true;
}

std::optional<std::string> readRoomCode(std::string_view text) {
  while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
  // A link: the value of its room= field (after # or ? or &).
  for (std::size_t at = text.find("room="); at != std::string_view::npos; at = text.find("room=", at + 1)) {
    if (at == 0 || text[at - 1] == '#' || text[at - 1] == '&' || text[at - 1] == '?') {
      text.remove_prefix(at + 5);
      text = text.substr(0, text.find('&'));
      break;
    }
  }
  // Without a whole code's worth of characters, nothing more is worth reading.
  if (text.size() > kRoomCodeLength * 2) return std::nullopt;
  std::string code;
  for (char c : text) {
    if (c == '-') continue;
    code += lowered(c);
  }
  if (!isRoomWord(code, kRoomCodeLength)) return std::nullopt;
  return code;
}

std::string groupedRoomCode(std::string_view code) {
  std::string grouped;
  for (std::size_t i = 0; i < code.size(); ++i) {
    if (i > 0 && i % 5 == 0) grouped += '-';
    grouped += code[i];
  }
  return grouped;
}

}  // namespace brax
