#pragma once
// The BIOS keyboard buffer behind readKey: keys as the program reads them,
// oldest first, bounded like the PC's so that a held key cannot grow memory.

#include <cstddef>
#include <deque>
#include <string>

namespace brax {

// The PC's keys as readKey returns them: what every host turns its own key
// events into (platform/sdl/input_translation.h, the page's web/keys.js) and
// what the script language names (platform/script_language/key_names.h).

/// Scan codes of keys that give no character code; readKey returns them as
/// character 0 followed by the scan code.
namespace scan {
constexpr char kShiftTab = 0x0F;  // the BIOS reports Shift+Tab as 0 and the Tab key's scan code
constexpr char kF1 = 0x3B;  // F1..F10 are 0x3B..0x44
constexpr char kF11 = static_cast<char>(0x85);
constexpr char kF12 = static_cast<char>(0x86);
constexpr char kHome = 0x47, kUp = 0x48, kPgUp = 0x49, kLeft = 0x4B, kRight = 0x4D;
constexpr char kEnd = 0x4F, kDown = 0x50, kPgDn = 0x51, kIns = 0x52, kDel = 0x53;
}  // namespace scan

/// The one-character strings readKey returns for the keys with a control code.
inline constexpr char kEscKey[] = "\x1b";
inline constexpr char kEnterKey[] = "\r";
inline constexpr char kBackspaceKey[] = "\b";
inline constexpr char kTabKey[] = "\t";

/// The string readKey returns for a key without a character code.
inline std::string extendedKey(char scanCode) { return std::string{'\0', scanCode}; }

class Keyboard {
 public:
  static constexpr std::size_t kCapacity = 15;  // the PC's buffer holds 15 keys

  /// Adds a key (one character, or 0 and a scan code). A full buffer drops it
  /// and returns false.
  bool push(std::string key);
  /// The oldest key, removed; "" when none waits.
  std::string read();
  bool empty() const { return keys_.empty(); }
  std::size_t size() const { return keys_.size(); }

 private:
  std::deque<std::string> keys_;
};

}  // namespace brax
