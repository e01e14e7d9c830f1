// The script language's names of the PC's keys and the mouse's buttons, and
// the command table: every name reads back as what it names, and the
// README's tables, which the page's key handling and people read, say the same.

#include "platform/script_language/key_names.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "platform/keyboard.h"
#include "platform/mouse.h"
#include "platform/script_language/commands.h"

namespace brax {
namespace {

// A file that cannot be opened gives an empty string, as the stream's iterators are then equal
// from the start. The key table test below would report its rows as missing, not a read error.
std::string fileText(const std::string& path) {
  std::ifstream in(path);
  return {std::istreambuf_iterator<char>(in), {}};
}

TEST(KeyNamesTest, KeyNamesGiveWhatReadKeyReturns) {
  struct Case { const char* name; std::string key; };
  const Case cases[] = {
      {"r", "r"},   {"R", "R"},    {"5", "5"},     {"#", "#"},      {"~", "~"},
      {"Esc", "\x1b"}, {"Enter", "\r"}, {"Backspace", "\b"}, {"Tab", "\t"}, {"Space", " "},
      {"esc", "\x1b"}, {"ENTER", "\r"},  // names in any case
      {"Up", extendedKey(scan::kUp)},     {"Down", extendedKey(scan::kDown)},
      {"Left", extendedKey(scan::kLeft)}, {"Right", extendedKey(scan::kRight)},
      {"Home", extendedKey(scan::kHome)}, {"End", extendedKey(scan::kEnd)},
      {"PgUp", extendedKey(scan::kPgUp)}, {"PgDn", extendedKey(scan::kPgDn)},
      {"Ins", extendedKey(scan::kIns)},   {"Del", extendedKey(scan::kDel)},
      {"F1", extendedKey(0x3B)},          {"F10", extendedKey(0x44)},
      {"F11", extendedKey(scan::kF11)},   {"F12", extendedKey(scan::kF12)},
  };
  for (const Case& c : cases) {
    const std::optional<std::string> key = keyForName(c.name);
    // ASSERT leaves the test here, because the next line dereferences the optional and an empty
    // one must not get that far.
    ASSERT_TRUE(key.has_value()) << c.name;
    EXPECT_EQ(*key, c.key) << c.name;
  }
  // These sit just past what is accepted: F0 and F13 lie on either side of F1 to F12, "Escape" is
  // not the short form "Esc", a bare space has to be written as Space, and the last two are bytes
  // outside printable ASCII.
  for (const char* unknown : {"", "F13", "F0", "Escape", "rr", " ", "\x7f", "\xc3\xa9"}) {
    EXPECT_FALSE(keyForName(unknown).has_value()) << "'" << unknown << "'";
  }
}

TEST(KeyNamesTest, EveryKeyHasANameThatReadsBackAsIt) {
  // Several of these have no printable character or named key, such as 0x01 and 0xe9. They still
  // need a name, or a key that was pressed could not be written to a script and read back.
  std::vector<std::string> keys = {" ", "r", "#", "\x1b", "\r", "\x7f", "\x01", "\xe9", extendedKey(0x0f),
                                   extendedKey(scan::kF12)};
  for (const std::string& key : keys) {
    const std::string name = nameForKey(key);
    // The script reader splits a `key` line at spaces, so a name with a space in it would be
    // refused as an unexpected second value.
    EXPECT_EQ(name.find(' '), std::string::npos) << "one word: " << name;
    // The optional is compared as a whole: a name that does not read back gives an empty one,
    // which equals no key, so nothing is dereferenced.
    EXPECT_EQ(keyForName(name), key) << name;
  }
  EXPECT_EQ(nameForKey(" "), "Space");
  EXPECT_EQ(nameForKey(extendedKey(0x0f)), "0x000f");
}

TEST(KeyNamesTest, ButtonsAreNamedInAnyCaseAndWrittenInSmallLetters) {
  EXPECT_EQ(buttonForName("left"), kLeftButton);
  EXPECT_EQ(buttonForName("RIGHT"), kRightButton);
  EXPECT_EQ(buttonForName("Middle"), kMiddleButton);
  EXPECT_FALSE(buttonForName("both").has_value());
  for (int button : {kLeftButton, kRightButton, kMiddleButton}) EXPECT_EQ(buttonForName(nameForButton(button)), button);
  EXPECT_EQ(buttonNameList(), "left, right or middle");
}

TEST(KeyNamesTest, TheReadmeTableOfKeyNamesIsTheReadersOwn) {
  // platform/script_language/README.md gives each named key with the bytes
  // readKey returns for it: the vocabulary the window and the page translate
  // their own keys into. Every row is the table's, in its order.
  const std::string readme = fileText(BRAX_SOURCE_DIR "/platform/script_language/README.md");
  // The search for a row starts where the previous one was found, so a row that stands earlier in
  // the README than its predecessor counts as missing. This is how the order is checked.
  std::size_t at = 0;
  for (const KeyName& k : keyNames()) {
    std::string bytes;
    for (char c : k.key) {
      static constexpr char kHex[] = "0123456789abcdef";
      // The cast comes before the shift because a plain char may be signed, and a byte from 0x80
      // up would then give a negative index into kHex. Enter, byte 13, becomes kHex[0] and
      // kHex[13], that is "0d".
      const auto byte = static_cast<unsigned char>(c);
      bytes += std::string(bytes.empty() ? "" : " ") + kHex[byte >> 4] + kHex[byte & 15];
    }
    const std::string row = "| `" + std::string(k.name) + "` | " + bytes + " |";
    const std::size_t found = readme.find(row, at);
    EXPECT_NE(found, std::string::npos) << "README row missing or out of order: " << row;
    // After a miss the position stays put. Storing npos would make the searches for the rows that
    // follow fail too, and hide which row is wrong.
    if (found != std::string::npos) at = found;
  }
}

TEST(CommandTableTest, EveryCommandHasOneEntryAndOneName) {
  std::set<std::string_view> names;
  for (const CommandSpec& spec : commandSpecs()) {
    EXPECT_TRUE(names.insert(spec.name).second) << spec.name << " twice";
    // Addresses are compared, not contents: the lookup has to return the table's own entry. Two
    // entries for one command would fail here, since the lookup can return only one of them.
    EXPECT_EQ(&commandSpec(spec.command), &spec) << spec.name;
    EXPECT_FALSE(spec.meaning.empty()) << spec.name;
  }
  EXPECT_EQ(commandNamed("check"), nullptr) << "check stands only after at P";
  // The flag is true for a command that follows `at P` and false for one that follows `after P`.
  EXPECT_NE(tiedCommandNamed("check", true), nullptr);
  EXPECT_EQ(tiedCommandNamed("check", false), nullptr) << "not after `after P`";
  EXPECT_EQ(tiedCommandNamed("type", true), nullptr);
  EXPECT_EQ(commandNameList(), "key, type, move, down, up, touch, click, wait, random, shot, state, hint, seed, recording, at, after");
  EXPECT_EQ(tiedCommandList(true),
            "key K|move X Y|down [BUTTON]|up [BUTTON]|touch [BUTTON]|random V V ...|check HASH");
  // The README's table of commands has a row for each (check's is `at P check H`).
  const std::string readme = fileText(BRAX_SOURCE_DIR "/README.md");
  const std::size_t from = readme.find("## The script host");
  // The section ends before the next second-level heading. If there is none, find gives npos and
  // substr cuts the huge length to the end of the text.
  const std::string section = readme.substr(from, readme.find("\n## ", from + 1) - from);
  for (const CommandSpec& spec : commandSpecs()) {
    const std::string name(spec.name);
    // The space or backtick after the name keeps it from matching a longer name that begins the
    // same way.
    EXPECT_TRUE(section.find("| `" + name + " ") != std::string::npos || section.find("| `" + name + "`") != std::string::npos ||
                section.find(" " + name + " H`") != std::string::npos)
        << spec.name;
  }
}

}  // namespace
}  // namespace brax
