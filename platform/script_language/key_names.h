#pragma once
// The names the script language gives the PC's keys and the mouse's
// buttons: what a script writes after `key`, `down`, `up`, `touch` and
// `click`, what a recording and random play's reproducers write, and the
// vocabulary the README's table of key names shows (a test holds the two
// alike). The keys themselves are platform/keyboard.h's.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace brax {

struct KeyName {
  std::string_view name;
  std::string key;  // what readKey returns for it
};

/// The keys with a name, in the order messages list them: Esc, Enter,
/// Backspace, Tab, Space, the cursor keys, Ins, Del, F1 to F12.
const std::vector<KeyName>& keyNames();
/// The names of keyNames() for a message: "Esc Enter ... Del F1..F12".
std::string keyNameList();

/// What readKey returns for the key written as `name` in a script ("r",
/// "Enter", "F1"); nullopt for an unknown name. A printable ASCII character
/// other than the space is its own name; names are case-insensitive. A key
/// may also be written as 0x and the hex of its bytes (0x000f is Shift+Tab:
/// 0 and the scan code 0Fh).
std::optional<std::string> keyForName(std::string_view name);
/// The name a script writes for `key`: the character itself, a key name, or its bytes in hex.
std::string nameForKey(const std::string& key);

/// The mouse driver's button bit for "left", "right" or "middle" (any case); nullopt for another word.
std::optional<int> buttonForName(std::string_view name);
/// "left", "right" or "middle".
std::string_view nameForButton(int button);
/// The button words for a message: "left, right or middle".
std::string buttonNameList();

/// Whether `a` and `b` are the same word but for the case of ASCII letters.
bool equalsIgnoringCase(std::string_view a, std::string_view b);

}  // namespace brax
