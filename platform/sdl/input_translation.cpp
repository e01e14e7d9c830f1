#include "platform/sdl/input_translation.h"

#include <SDL.h>

#include "platform/keyboard.h"
#include "platform/mouse.h"

namespace brax {

namespace {

// Keys that give 0 and a scan code, whatever the modifiers.
char extendedScanCode(SDL_Keycode keycode) {
  switch (keycode) {
    case SDLK_UP: return scan::kUp;
    case SDLK_DOWN: return scan::kDown;
    case SDLK_LEFT: return scan::kLeft;
    case SDLK_RIGHT: return scan::kRight;
    case SDLK_HOME: return scan::kHome;
    case SDLK_END: return scan::kEnd;
    case SDLK_PAGEUP: return scan::kPgUp;
    case SDLK_PAGEDOWN: return scan::kPgDn;
    case SDLK_INSERT: return scan::kIns;
    case SDLK_DELETE: return scan::kDel;
    default: break;
  }
  if (keycode >= SDLK_F1 && keycode <= SDLK_F10) return static_cast<char>(scan::kF1 + (keycode - SDLK_F1));
  return 0;
}

// The BIOS's scan code for Alt with a letter or a digit (0 for other keys):
// the letter's key as it lies on the keyboard, the digits 1..9, 0 as 0x78..0x81.
char altScanCode(SDL_Keycode keycode) {
  // Scan codes of the letters A to Z, by the key's row on a PC keyboard.
  constexpr char kLetterScan[26] = {0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17, 0x24, 0x25, 0x26, 0x32,
                                    0x31, 0x18, 0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C};
  constexpr char kAltOne = 0x78;
  if (keycode >= SDLK_a && keycode <= SDLK_z) return kLetterScan[keycode - SDLK_a];
  if (keycode >= SDLK_1 && keycode <= SDLK_9) return static_cast<char>(kAltOne + (keycode - SDLK_1));
  if (keycode == SDLK_0) return static_cast<char>(kAltOne + 9);
  return 0;
}

// With Num Lock off the keypad's digits are the cursor keys printed on them.
char keypadScanCode(SDL_Keycode keycode) {
  switch (keycode) {
    case SDLK_KP_8: return scan::kUp;
    case SDLK_KP_2: return scan::kDown;
    case SDLK_KP_4: return scan::kLeft;
    case SDLK_KP_6: return scan::kRight;
    case SDLK_KP_7: return scan::kHome;
    case SDLK_KP_1: return scan::kEnd;
    case SDLK_KP_9: return scan::kPgUp;
    case SDLK_KP_3: return scan::kPgDn;
    case SDLK_KP_0: return scan::kIns;
    case SDLK_KP_PERIOD: return scan::kDel;
    default: return 0;
  }
}
}  // namespace

std::optional<Host::Request> requestOfKey(std::int32_t keycode) {
  if (keycode == SDLK_F9) return Host::Request::hurry;
  if (keycode == SDLK_F1) return Host::Request::hint;
  return std::nullopt;
}

KeyPress translateKeyDown(std::int32_t keycode, std::uint16_t modifiers) {
  const bool alt = (modifiers & KMOD_ALT) != 0;
  const bool shift = (modifiers & KMOD_SHIFT) != 0;
  switch (keycode) {
    case SDLK_F11: return {{}, HostAction::toggleFullscreen};
    case SDLK_F12: return {{}, HostAction::screenshot};
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      if (alt) return {{}, HostAction::toggleFullscreen};
      return {kEnterKey};
    case SDLK_BACKSPACE: return {kBackspaceKey};
    case SDLK_ESCAPE: return {std::string(kEscKey)};
    case SDLK_TAB: return {shift ? extendedKey(scan::kShiftTab) : std::string(kTabKey)};
    default: break;
  }
  if (const char code = extendedScanCode(keycode); code != 0) return {extendedKey(code)};
  // AltGr (SDL's mode key) types characters on many layouts and is not Alt.
  if (alt && (modifiers & KMOD_MODE) == 0) {
    if (const char code = altScanCode(keycode); code != 0) return {extendedKey(code), HostAction::none, true};
  }
  if ((modifiers & KMOD_NUM) == 0) {
    if (const char code = keypadScanCode(keycode); code != 0) return {extendedKey(code)};
  }
  return {};
}

std::vector<std::string> translateTextInput(const char* utf8) {
  std::vector<std::string> keys;
  if (utf8 == nullptr) return keys;
  for (const char* p = utf8; *p != '\0'; ++p) {
    const auto byte = static_cast<unsigned char>(*p);
    // Bytes of 0x80 and above belong to characters beyond ASCII; they are
    // skipped one by one, which drops the whole character.
    if (byte >= 32 && byte < 127) keys.emplace_back(1, static_cast<char>(byte));
  }
  return keys;
}

int translateButton(int sdlButton) {
  switch (sdlButton) {
    case SDL_BUTTON_LEFT: return kLeftButton;
    case SDL_BUTTON_RIGHT: return kRightButton;
    case SDL_BUTTON_MIDDLE: return kMiddleButton;
    default: return 0;
  }
}

std::int32_t keycodeFromName(const char* name) { return SDL_GetKeyFromName(name); }
std::uint16_t shiftModifier() { return KMOD_LSHIFT; }
std::uint16_t altModifier() { return KMOD_LALT; }
std::uint16_t numLockModifier() { return KMOD_NUM; }

}  // namespace brax
