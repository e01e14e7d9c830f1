/*
 * Drives the questions for the number of players and their names with scripted keys, then compares
 * the text cells on the screen and the stored game state. A run ends in one of three ways:
 * setupPlayers returns once the last name is entered, StillWaiting reports that the script ran out
 * at a question, and ProgramEnded follows Esc. Tests that run setup repeatedly reset both the
 * machine and the game state first, because a count or name left from the previous run could hide
 * a failure.
 */
#include "screens/player_setup.h"

#include <string>
#include <vector>

#include "game/state.h"
#include "support/machine_fixture.h"
#include "support/poll_script.h"

namespace brax::testing {
namespace {

constexpr char kEsc[] = "\x1b";
constexpr char kEnter[] = "\r";
constexpr char kBackspace[] = "\b";

class PlayerSetupTest : public MachineTest {
 protected:
  const Display& display() { return pc().display; }
  // The name field of one player as the screen shows it, with the cursor.
  std::string nameCells(int player) { return textAt(display(), 2 * player + 14, 34, 10); }
};

TEST_F(PlayerSetupTest, AsksForTheCountInColourTenOnDisplayColourNine) {
  // The callback runs before the first key, while the count is still being asked. The typed keys
  // then answer 2 and give the names A and B, so that setup can return.
  PollScript().then([this](Pc&) {
    EXPECT_EQ(textAt(display(), 10, 10, 19), "HOW MANY PLAYERS: _");
    EXPECT_EQ(display().textCell(10, 10).attribute, 10);
    // The background is coloured through the palette: the pixels keep attribute 0, and entry 0 is
    // set to display colour 9.
    EXPECT_EQ(display().palette()[0], 9);
    EXPECT_EQ(display().pixel(0, 0), 0);
  }).type("2a\rb\r").install(host);
  setupPlayers();
}

TEST_F(PlayerSetupTest, RejectsEveryCountKeyButTwoToSixAndShowsTheCursorOverARejectedKey) {
  // Includes the digits on either side of the range, 1 and 7, and Enter, which must not confirm an
  // empty count.
  const std::vector<std::string> rejected = {"1", "7", "0", "a", " ", extendedKey(scan::kUp), kEnter};
  for (const std::string& key : rejected) {
    SCOPED_TRACE(::testing::Message() << "key code " << int(static_cast<unsigned char>(key.back())));
    pc().reset();
    resetGameState();
    std::string cellAfterReject;
    // The key is read at one poll; by the next read the cursor is back on column 28.
    PollScript script;
    script.key(key).then([&](Pc& machine) { cellAfterReject = textAt(machine.display, 10, 28, 1); });
    script.install(host);
    // No valid count follows, so setup is still asking when the script ends.
    EXPECT_THROW(setupPlayers(), StillWaiting);
    EXPECT_EQ(cellAfterReject, "_");
    EXPECT_EQ(game.playerCount, 0);
  }
}

TEST_F(PlayerSetupTest, AcceptsTwoToSixAndTheDigitStaysVisible) {
  for (int count = 2; count <= 6; ++count) {
    SCOPED_TRACE(::testing::Message() << count << " players");
    pc().reset();
    resetGameState();
    PollScript script;
    // The 9 is refused first, so the accepted digit has to replace a cursor that was drawn again.
    script.key("9").key(std::to_string(count));
    for (int i = 0; i < count; ++i) script.typeWhenRead("p\r");
    script.install(host);
    setupPlayers();
    EXPECT_EQ(game.playerCount, count);
    // The prompt's 18 characters from column 10 put the digit in column 28; the blank after it
    // shows that no cursor remains.
    EXPECT_EQ(textAt(display(), 10, 28, 2), std::to_string(count) + " ");
    // The last prompt is on row 2 * count + 14: row 26 for six players.
    EXPECT_EQ(textAt(display(), 2 * count + 14, 15, 18), "NAME OF PLAYER " + std::to_string(count) + " :");
    // Prompts are two rows apart, so one player too many would be asked for here.
    EXPECT_EQ(display().textCell(2 * count + 16, 15).character, ' ');
  }
}

struct NameCase {
  const char* what;
  std::vector<std::string> keys;  // ending with Enter
  std::string name;               // the 8-character field
};

TEST_F(PlayerSetupTest, TheNameEditorKeepsCapitalLettersUpToEight) {
  // In the nine-letter case the i is dropped, yet Enter still ends the name. The extended key
  // built from 'A' checks that the second character of such a key isn't taken for a letter.
  const NameCase cases[] = {
      {"lower case turned into capitals", {"a", "b", "c", kEnter}, "ABC     "},
      {"nine letters keep eight", {"a", "b", "c", "d", "e", "f", "g", "h", "i", kEnter}, "ABCDEFGH"},
      {"Backspace after three letters leaves two", {"a", "b", "c", kBackspace, kEnter}, "AB      "},
      {"Backspace on an empty name does nothing", {kBackspace, "x", kEnter}, "X       "},
      {"digits, blanks, punctuation and two-character keys are ignored",
       {"1", " ", "-", extendedKey(scan::kLeft), extendedKey('A'), "q", kEnter},
       "Q       "},
      {"Backspace through the whole name, then new letters", {"a", "b", kBackspace, kBackspace, kBackspace, "z", kEnter},
       "Z       "},
  };
  for (const NameCase& c : cases) {
    SCOPED_TRACE(c.what);
    pc().reset();
    resetGameState();
    PollScript script;
    script.key("2");
    for (const std::string& key : c.keys) script.keyWhenRead(key);
    // Answers for the second player, whose name must come out the same whatever was typed for the
    // first.
    script.typeWhenRead("b\r");
    script.install(host);
    setupPlayers();
    EXPECT_EQ(game.players[1].name, c.name);
    EXPECT_EQ(game.players[2].name, "B       ");
    // The field is shown with its blanks, and the cursor is rubbed out.
    EXPECT_EQ(nameCells(1), c.name + "  ");
  }
}

TEST_F(PlayerSetupTest, TheCursorFollowsTheName) {
  std::vector<std::string> seen;
  // Takes the ten cells from column 34: eight for the name, one for the cursor after a full name
  // and one beyond it.
  auto look = [&](Pc&) { seen.push_back(nameCells(1)); };
  PollScript script;
  script.key("2").then(look).key("a").then(look).key("b").then(look).key("c").then(look);
  script.key(kBackspace).then(look).key(kEnter).then(look);
  script.typeWhenRead("b\r").install(host);
  setupPlayers();
  // One entry per look: the cursor stands right after the last letter, steps back with Backspace
  // and disappears on Enter.
  const std::vector<std::string> expected = {
      "_         ", "A_        ", "AB_       ", "ABC_      ", "AB_       ", "AB        ",
  };
  EXPECT_EQ(seen, expected);
}

TEST_F(PlayerSetupTest, EnterOnAnEmptyNameAsksAgainOnTheSameRow) {
  std::string rowAfterEmptyEnter;
  std::string nextRowAfterEmptyEnter;
  PollScript script;
  // Typing a letter and deleting it makes the name empty again, so Enter is refused although a key
  // had been accepted before. Player 1 is asked on row 16, and row 18 must stay blank until that
  // name is given.
  script.key("2").key("a").key(kBackspace).key(kEnter).then([&](Pc& machine) {
    rowAfterEmptyEnter = textAt(machine.display, 16, 15, 20);
    nextRowAfterEmptyEnter = textAt(machine.display, 18, 15, 20);
  });
  script.typeWhenRead("ed\rf\r").install(host);
  setupPlayers();
  EXPECT_EQ(rowAfterEmptyEnter, "NAME OF PLAYER 1 : _");
  EXPECT_EQ(nextRowAfterEmptyEnter, std::string(20, ' '));
  EXPECT_EQ(game.players[1].name, "ED      ");
  EXPECT_EQ(game.players[2].name, "F       ");
  EXPECT_EQ(textAt(display(), 18, 15, 21), "NAME OF PLAYER 2 : F ");
}

TEST_F(PlayerSetupTest, EscAtTheCountOrInANameEndsTheProgram) {
  // Esc is tried at the count, at an empty name, after letters, at a later player, and after Enter
  // was refused on an empty name.
  const std::vector<std::vector<std::string>> cases = {
      {kEsc},
      {"3", kEsc},
      {"3", "a", "b", kEsc},
      {"3", "a", kEnter, "b", kEsc},
      {"3", "a", kEnter, "b", kEnter, kEnter, kEsc},
  };
  for (const auto& keys : cases) {
    SCOPED_TRACE(::testing::Message() << keys.size() << " keys");
    pc().reset();
    resetGameState();
    PollScript script;
    for (const std::string& key : keys) script.keyWhenRead(key);
    script.keyWhenRead("x");  // answers the closing screen
    script.install(host);
    EXPECT_THROW(setupPlayers(), ProgramEnded);
    EXPECT_EQ(display().screenMode(), ScreenMode::text);
    // Shows that the program ended neither before Esc nor before the closing screen had taken its
    // key.
    EXPECT_TRUE(script.finished());
  }
}

}  // namespace
}  // namespace brax::testing
