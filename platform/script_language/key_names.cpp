/*
 * Translates between the words of a script and the bytes of a key or the bit of a mouse button, in
 * both directions. Two constant tables drive it: lookups scan them in order, and the list
 * functions join their names for error messages. keyForName() and nameForKey() try the same three
 * forms in the same order (the character itself, a table name, hex bytes), so that a name written
 * by one is read back as the same key by the other.
 */
#include "platform/script_language/key_names.h"

#include <array>
#include <charconv>
#include <cctype>

#include "platform/hex_text.h"
#include "platform/keyboard.h"
#include "platform/mouse.h"

namespace brax {

namespace {

// Blanks separate the words of a script line, so a space cannot stand for itself and goes by the
// name Space.
bool isOwnName(char c) { return c > ' ' && c < 0x7f; }  // printable ASCII but the space

struct ButtonName {
  std::string_view name;
  int button;
};
// The first entry is also what nameForButton() returns for a button not in the table.
constexpr std::array<ButtonName, 3> kButtonNames = {{
    {"left", kLeftButton},
    {"right", kRightButton},
    {"middle", kMiddleButton},
}};

}  // namespace

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    // std::tolower needs a value that fits unsigned char, and a plain char above 0x7F may be
    // negative.
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) {
      return false;
    }
  }
  return true;
}

const std::vector<KeyName>& keyNames() {
  static const std::vector<KeyName> keys = [] {
    std::vector<KeyName> k = {
        {"Esc", kEscKey},
        {"Enter", kEnterKey},
        {"Backspace", kBackspaceKey},
        {"Tab", kTabKey},
        {"Space", " "},
        {"Up", extendedKey(scan::kUp)},
        {"Down", extendedKey(scan::kDown)},
        {"Left", extendedKey(scan::kLeft)},
        {"Right", extendedKey(scan::kRight)},
        {"Home", extendedKey(scan::kHome)},
        {"End", extendedKey(scan::kEnd)},
        {"PgUp", extendedKey(scan::kPgUp)},
        {"PgDn", extendedKey(scan::kPgDn)},
        {"Ins", extendedKey(scan::kIns)},
        {"Del", extendedKey(scan::kDel)},
    };
    static constexpr std::array<std::string_view, 10> kFunctionKeys = {"F1", "F2", "F3", "F4", "F5",
                                                                       "F6", "F7", "F8", "F9", "F10"};
    for (std::size_t i = 0; i < kFunctionKeys.size(); ++i) {
      // F1 to F10 have consecutive scan codes, so F10 (i = 9) is kF1 + 9; F11 and F12 do not
      // follow on and are added by their own constants.
      k.push_back({kFunctionKeys[i], extendedKey(static_cast<char>(scan::kF1 + static_cast<int>(i)))});
    }
    k.push_back({"F11", extendedKey(scan::kF11)});
    k.push_back({"F12", extendedKey(scan::kF12)});
    return k;
  }();
  return keys;
}

std::string keyNameList() {
  // The function keys, which come last, as one range: "F1..F12".
  const auto isFunctionKey = [](std::string_view name) {
    return name.size() >= 2 && name[0] == 'F' && std::isdigit(static_cast<unsigned char>(name[1]));
  };
  std::string list;
  std::string_view firstFunctionKey, lastFunctionKey;
  for (const KeyName& k : keyNames()) {
    if (isFunctionKey(k.name)) {
      // The range takes its ends from table order, so the function keys must stay ascending in
      // keyNames().
      if (firstFunctionKey.empty()) firstFunctionKey = k.name;
      lastFunctionKey = k.name;
      continue;
    }
    list += (list.empty() ? "" : " ") + std::string(k.name);
  }
  if (!firstFunctionKey.empty()) list += " " + std::string(firstFunctionKey) + ".." + std::string(lastFunctionKey);
  return list;
}

std::optional<std::string> keyForName(std::string_view name) {
  // Comes before the comparison that ignores case, so that r and R stay two different keys.
  if (name.size() == 1 && isOwnName(name[0])) return std::string(name);
  for (const KeyName& k : keyNames()) {
    if (equalsIgnoringCase(k.name, name)) return k.key;
  }
  // 0x and two or four hex digits: the key's one or two bytes.
  if ((name.size() == 4 || name.size() == 6) && name.substr(0, 2) == "0x") {
    std::string key;
    for (std::size_t i = 2; i < name.size(); i += 2) {
      unsigned int byte = 0;
      const auto [end, status] = std::from_chars(name.data() + i, name.data() + i + 2, byte, 16);
      // from_chars stops at the first character that is no hex digit: in 0x1g it reads the 1 and
      // succeeds, and only the end pointer shows the bad digit.
      if (status != std::errc{} || end != name.data() + i + 2) return std::nullopt;
      key.push_back(static_cast<char>(byte));
    }
    if (key.size() == 2 && key[0] != '\0') return std::nullopt;  // two bytes are 0 and a scan code
    return key;
  }
  return std::nullopt;
}

std::string nameForKey(const std::string& key) {
  if (key.size() == 1 && isOwnName(key[0])) return key;
  for (const KeyName& k : keyNames()) {
    if (k.key == key) return std::string(k.name);
  }
  std::string name = "0x";
  // Two digits for each byte, because keyForName() accepts only 4 or 6 characters: the bytes 0 and
  // 0Fh become 0x000f.
  for (char c : key) name += hexText(static_cast<unsigned char>(c), 2);
  return name;
}

std::optional<int> buttonForName(std::string_view name) {
  for (const ButtonName& b : kButtonNames) {
    if (equalsIgnoringCase(b.name, name)) return b.button;
  }
  return std::nullopt;
}

std::string_view nameForButton(int button) {
  for (const ButtonName& b : kButtonNames) {
    if (b.button == button) return b.name;
  }
  return kButtonNames[0].name;
}

std::string buttonNameList() {
  std::string list;
  for (std::size_t i = 0; i < kButtonNames.size(); ++i) {
    // With three buttons, i = 0 adds nothing, i = 1 a comma and i = 2, the last, " or ".
    list += i == 0 ? "" : i + 1 == kButtonNames.size() ? " or " : ", ";
    list += kButtonNames[i].name;
  }
  return list;
}

}  // namespace brax
