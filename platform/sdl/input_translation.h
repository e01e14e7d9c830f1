#pragma once
// Turns what SDL reports of the keyboard and the mouse into what the PC's
// devices take: the strings readKey returns, and the driver's button bits.
// The header uses plain integers so that tests can name keys without SDL.

#include <cstdint>
#include <string>
#include <optional>
#include <vector>

#include "platform/host.h"

namespace brax {

/// What a key press asks of the host itself; such keys never reach the game.
enum class HostAction { none, toggleFullscreen, screenshot };

struct KeyPress {
  std::string key;  // for the keyboard buffer; empty when there is none
  HostAction action = HostAction::none;
  /// The key stands for its character: the text SDL may report for the same
  /// press (Alt+A still types "a" on X11) is not typed.
  bool replacesText = false;
  bool operator==(const KeyPress&) const = default;
};

/// A key going down, by SDL keycode and modifier state. Keys without a
/// character code give 0 and their PC scan code (arrows, Home, End, PgUp,
/// PgDn, Ins, Del, F1-F10, and the keypad's arrows with Num Lock off);
/// Backspace, Tab, Enter (either one) and Esc give their codes 8, 9, 13, 27;
/// Shift+Tab gives 0 and scan code 15; Alt with a letter or a digit gives 0
/// and the scan code the PC's BIOS gives for it (Alt+A: 0x1E, Alt+1: 0x78),
/// in place of the character. F11 and Alt+Enter toggle full screen,
/// F12 takes a screenshot. Keys that type a character give nothing here:
/// the character arrives as text input, in the case and layout it was typed.
KeyPress translateKeyDown(std::int32_t keycode, std::uint16_t modifiers);

/// The keys for a piece of typed text (UTF-8): one key per printable ASCII
/// character. Other characters have no code the program could read and are dropped.
std::vector<std::string> translateTextInput(const char* utf8);

/// The driver's button bit (1 left, 2 right, 4 middle) for an SDL button
/// number, or 0 for buttons the driver does not know.
int translateButton(int sdlButton);

/// The request a key of the host's own makes of what plays beside the game
/// (F9: hurry a computer seat; F1: the coach's hint), or nothing.
std::optional<Host::Request> requestOfKey(std::int32_t keycode);

/// SDL's keycode for a key name ("Up", "Keypad Enter", "F11"), 0 when unknown:
/// lets tables of cases name keys without including SDL.
std::int32_t keycodeFromName(const char* name);

/// SDL's modifier bits, for the same reason.
std::uint16_t shiftModifier();
std::uint16_t altModifier();
std::uint16_t numLockModifier();

}  // namespace brax
