/*
 * Checks the step from window events to what the game reads: key presses, typed text and mouse
 * buttons, mostly from tables of cases. A key press and the text it types are separate inputs, so
 * a character must come from one of them alone. Plain letters, digits and the space bar give
 * nothing as presses and arrive as text; Alt with a letter or digit gives its code on the press,
 * which then says that it replaces the text.
 */
#include "platform/sdl/input_translation.h"

#include <gtest/gtest.h>

#include "platform/keyboard.h"
#include "platform/mouse.h"

namespace brax {
namespace {

enum class Mods { none, shift, alt, numLock };

// Gets the mask from the translation's own functions, so the tables can name a modifier without
// SDL's constants. Mods::none falls to the default and gives 0.
std::uint16_t bits(Mods m) {
  switch (m) {
    case Mods::shift: return shiftModifier();
    case Mods::alt: return altModifier();
    case Mods::numLock: return numLockModifier();
    default: return 0;
  }
}

// One press and what must come of it. An empty key means that the press gives the program nothing
// to read. The key is a std::string because an extended key begins with a zero character, at which
// a comparison of C strings would stop.
struct KeyCase {
  const char* name;  // SDL's name of the key
  Mods mods;
  std::string key;
  HostAction action;
};

const KeyCase keyCases[] = {
    {"Backspace", Mods::none, "\x08", HostAction::none},
    {"Tab", Mods::none, "\x09", HostAction::none},
    {"Tab", Mods::shift, extendedKey(0x0F), HostAction::none},
    {"Return", Mods::none, "\x0D", HostAction::none},
    {"Keypad Enter", Mods::none, "\x0D", HostAction::none},
    {"Escape", Mods::none, "\x1B", HostAction::none},
    {"Up", Mods::none, extendedKey(scan::kUp), HostAction::none},
    {"Down", Mods::none, extendedKey(scan::kDown), HostAction::none},
    {"Left", Mods::shift, extendedKey(scan::kLeft), HostAction::none},
    {"Right", Mods::none, extendedKey(scan::kRight), HostAction::none},
    {"Home", Mods::none, extendedKey(scan::kHome), HostAction::none},
    {"End", Mods::none, extendedKey(scan::kEnd), HostAction::none},
    {"PageUp", Mods::none, extendedKey(scan::kPgUp), HostAction::none},
    {"PageDown", Mods::none, extendedKey(scan::kPgDn), HostAction::none},
    {"Insert", Mods::none, extendedKey(scan::kIns), HostAction::none},
    {"Delete", Mods::none, extendedKey(scan::kDel), HostAction::none},
    {"F1", Mods::none, extendedKey(scan::kF1), HostAction::none},
    {"F5", Mods::none, extendedKey(0x3F), HostAction::none},
    {"F10", Mods::none, extendedKey(0x44), HostAction::none},
    {"Keypad 8", Mods::none, extendedKey(scan::kUp), HostAction::none},   // Num Lock off: the arrow on the key
    {"Keypad 0", Mods::none, extendedKey(scan::kIns), HostAction::none},
    {"Keypad 8", Mods::numLock, "", HostAction::none},                     // Num Lock on: the digit comes as text
    {"F11", Mods::none, "", HostAction::toggleFullscreen},
    {"Return", Mods::alt, "", HostAction::toggleFullscreen},
    {"F12", Mods::none, "", HostAction::screenshot},
    {"A", Mods::none, "", HostAction::none},  // letters come as text input, in the case typed
    {"A", Mods::alt, extendedKey(0x1E), HostAction::none},  // Alt+letter: 0 and the scan code, as on the PC
    {"Q", Mods::alt, extendedKey(0x10), HostAction::none},
    {"M", Mods::alt, extendedKey(0x32), HostAction::none},
    {"Z", Mods::alt, extendedKey(0x2C), HostAction::none},
    {"1", Mods::alt, extendedKey(0x78), HostAction::none},
    {"0", Mods::alt, extendedKey(static_cast<char>(0x81)), HostAction::none},
    {"5", Mods::shift, "", HostAction::none},
    {"Space", Mods::none, "", HostAction::none},
    {"Left Shift", Mods::shift, "", HostAction::none},
};

TEST(InputTranslation, KeyPressesGiveWhatReadKeyReturns) {
  for (const KeyCase& c : keyCases) {
    const std::int32_t keycode = keycodeFromName(c.name);
    // A name that SDL does not know gives 0. The test ends there, since the checks below would
    // then be about no key at all.
    ASSERT_NE(keycode, 0) << c.name;
    const KeyPress press = translateKeyDown(keycode, bits(c.mods));
    EXPECT_EQ(press.key, c.key) << c.name;
    EXPECT_EQ(press.action, c.action) << c.name;
    // Alt+A has a key of its own, so text arriving with it must not count as a second key.
    // Alt+Return only toggles full screen and leaves the key empty, so it replaces nothing;
    // neither does a press without Alt.
    EXPECT_EQ(press.replacesText, c.mods == Mods::alt && !c.key.empty()) << c.name;
  }
}

struct TextCase {
  const char* text;
  std::vector<std::string> keys;
};

// The text is UTF-8, and a character outside ASCII is dropped whole: the three bytes of the euro
// sign give no keys, while the x and y around them still do.
const TextCase textCases[] = {
    {"a", {"a"}},
    {"A", {"A"}},
    {" ", {" "}},
    {"~", {"~"}},
    {"ab", {"a", "b"}},
    {"\xC3\xA9", {}},     // é: no code the program could read
    {"x\xE2\x82\xAC" "y", {"x", "y"}},  // the euro sign between two letters
    {"", {}},
};

TEST(InputTranslation, TypedTextGivesOneKeyPerPrintableCharacter) {
  for (const TextCase& c : textCases) EXPECT_EQ(translateTextInput(c.text), c.keys) << c.text;
  // A null text counts as no text.
  EXPECT_TRUE(translateTextInput(nullptr).empty());
}

TEST(InputTranslation, ButtonsGiveTheDriversBits) {
  EXPECT_EQ(translateButton(1), kLeftButton);    // SDL numbers left 1, middle 2, right 3
  EXPECT_EQ(translateButton(2), kMiddleButton);
  EXPECT_EQ(translateButton(3), kRightButton);
  // A button beyond the three gives no bit.
  EXPECT_EQ(translateButton(4), 0);
}

}  // namespace
}  // namespace brax

// The host's own keys, which the game never sees while a handler is set.
TEST(RequestOfKey, F9HurriesAndF1AsksForAHint) {
  // F1 is in keyCases too, with its ordinary extended key: translateKeyDown does not hold it back,
  // so a request has to be looked for separately. No value means that the key is not one of the
  // host's own.
  EXPECT_EQ(brax::requestOfKey(brax::keycodeFromName("F9")), brax::Host::Request::hurry);
  EXPECT_EQ(brax::requestOfKey(brax::keycodeFromName("F1")), brax::Host::Request::hint);
  EXPECT_EQ(brax::requestOfKey(brax::keycodeFromName("F2")), std::nullopt);
  EXPECT_EQ(brax::requestOfKey(brax::keycodeFromName("A")), std::nullopt);
}
