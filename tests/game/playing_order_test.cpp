/*
 * Runs chooseRollOrder from start to finish with queued die faces and scripted input. Every player
 * has a wait and a throw, then two continue waits follow, with the sorted order on screen before
 * the second. The call blocks until its input has come, so a test queues the faces and installs a
 * PollScript first, whose steps feed keys or clicks and look at the screen during the waits. The
 * next unused random value afterwards tells how many dice were thrown.
 */
#include "game/playing_order.h"

#include <string>
#include <vector>

#include "game/state.h"
#include "screens/dialogs.h"
#include "support/machine_fixture.h"
#include "support/plain_faces.h"
#include "support/poll_script.h"
#include "support/screen_compare.h"

namespace brax::testing {
namespace {

constexpr char kEsc[] = "\x1b";

// Players named by single letters, and faces that show which face was drawn.
class PlayingOrderTest : public MachineTest {
 protected:
  void enterPlayers(const std::string& letters) {
    game.playerCount = static_cast<std::int16_t>(letters.size());
    for (std::size_t i = 0; i < letters.size(); ++i) game.players[i + 1].name = std::string(1, letters[i]) + "       ";
  }
  std::string order() {
    std::string letters;
    for (int i = 1; i <= game.playerCount; ++i) letters += game.players[i].name[0];
    return letters;
  }
  // A step that waits until the screen asks for the throws.
  static bool throwsAsked(Pc& machine) {
    return textAt(machine.display, 3, 20, 43) == "PRESS ANY KEY OR MOUSE BUTTON FOR YOUR ROLL";
  }
  // The face drawn on player i's die: the attribute in the middle of it.
  static int faceShown(const Display& display, int i) { return display.pixel(320, 40 * i + 35); }

  const Display& display() { return pc().display; }

 private:
  PlainFaces faces_;
};

// Throws are listed by player as entered: ABCD with 3, 6, 3, 5 gives B (6), D (5), then A before
// C, because equal 3s keep the entry order. Players must be lettered from A without gaps, as the
// test looks up a throw by its letter.
struct OrderCase {
  std::string players;
  std::vector<int> throws;
  std::string order;
};

TEST_F(PlayingOrderTest, OrdersByThrowHighestFirstAndEqualThrowsKeepTheirOrder) {
  const OrderCase cases[] = {
      {"ABCD", {3, 6, 3, 5}, "BDAC"},
      {"AB", {4, 4}, "AB"},
      {"AB", {2, 5}, "BA"},
      {"ABC", {6, 6, 6}, "ABC"},
      {"ABCDEF", {1, 2, 3, 4, 5, 6}, "FEDCBA"},
      {"ABCDE", {2, 6, 2, 6, 1}, "BDACE"},
  };
  for (const OrderCase& c : cases) {
    SCOPED_TRACE(c.players);
    pc().reset();
    enterPlayers(c.players);
    for (int face : c.throws) pc().random.enqueue(unitForFace(face));
    std::string shownOrder;
    std::vector<int> shownFaces;
    PollScript script;
    // One key more than there are players: each throw takes one and the first continue wait takes
    // the last, so ABCD needs five.
    for (std::size_t i = 0; i <= c.players.size(); ++i) script.keyWhenRead("k");
    // Looks at the second screen before its continue key.
    script.until([&](Pc& machine) {
      // An empty keyboard shows that the earlier keys have been read; until then, and until the
      // heading is up, the step reports false and is tried again.
      if (!machine.keyboard.empty() || textAt(machine.display, 3, 20, 40) != "THIS IS THE ORDER IN WHICH YOU WILL ROLL")
        return false;
      for (int i = 1; i <= game.playerCount; ++i) {
        shownOrder += static_cast<char>(machine.display.textCell(5 * i + 5, 30).character);
        shownFaces.push_back(faceShown(machine.display, i));
      }
      return machine.keyboard.push("k");
    });
    script.install(host);
    chooseRollOrder();
    EXPECT_EQ(order(), c.order);
    EXPECT_EQ(shownOrder, c.order);
    std::vector<int> expectedFaces;
    // The die has to move with its player: for order BDAC the letters pick indexes 1, 3, 0, 2, so
    // the faces must read 6, 5, 3, 3.
    for (char letter : c.order) expectedFaces.push_back(c.throws[static_cast<std::size_t>(letter - 'A')]);
    EXPECT_EQ(shownFaces, expectedFaces);
  }
}

TEST_F(PlayingOrderTest, ShowsEachPlayerAtTheirThrowAndLeavesTheScreenBlankAndThePointerHidden) {
  enterPlayers("AB");
  queueFaces({2, 3});
  PollScript().until(throwsAsked).then([this](Pc& machine) {
    EXPECT_EQ(textAt(display(), 10, 30, 8), "A       ");
    EXPECT_EQ(faceShown(display(), 1), 15);
    EXPECT_EQ(display().textCell(15, 30).character, ' ');  // player 2 is not shown yet
    EXPECT_EQ(machine.mouse.visibility(), -1);  // hidden, once more than before
  }).type("kkkk").install(host);
  // With the pointer shown first, the -1 in the script and at the end stands for one hide that was
  // not undone.
  mouseShow();
  chooseRollOrder();
  EXPECT_TRUE(regionIs(display(), 0, 0, 639, 349, 0));
  EXPECT_EQ(pc().mouse.visibility(), -1);
}

TEST_F(PlayingOrderTest, EveryScoreEndsAtZeroAndFinishedFlagsMoveWithTheirRecords) {
  enterPlayers("ABCD");
  game.players[3].finished = 1;
  // Records 5 and 6 lie above the four players, so their 9s show that the reset covers all six
  // records.
  game.players[5].score = 9;
  game.players[6].score = 9;
  queueFaces({3, 6, 3, 5});
  pc().keyboard.push("k");
  for (int i = 0; i < 5; ++i) pc().keyboard.push(extendedKey(scan::kDown));  // a cursor key throws like any other
  chooseRollOrder();
  ASSERT_EQ(order(), "BDAC");
  for (int i = 1; i <= 6; ++i) EXPECT_EQ(game.players[i].score, 0) << "record " << i;
  const std::vector<int> finished = {game.players[1].finished, game.players[2].finished, game.players[3].finished,
                                     game.players[4].finished};
  // Record 3 was C, whose 3 ranks after A's equal 3, so the flag must follow C to record 4.
  EXPECT_EQ(finished, (std::vector<int>{0, 0, 0, 1}));
}

TEST_F(PlayingOrderTest, AHeldClickThrowsOnceAndTheDieFallsAfterTheRelease) {
  enterPlayers("AB");
  queueFaces({4, 2});
  int faceWhileHeld = -1;
  PollScript script;
  script.until(throwsAsked).press(600, 300).idle(20).then([&](Pc& machine) { faceWhileHeld = faceShown(machine.display, 1); });
  script.idle(20).release().install(host, 200);
  EXPECT_THROW(chooseRollOrder(), StillWaiting);
  EXPECT_EQ(faceWhileHeld, 15);
  EXPECT_EQ(game.players[1].score, 4);
  EXPECT_EQ(faceShown(display(), 1), 4);
  EXPECT_EQ(game.players[2].score, 0);
  EXPECT_EQ(faceShown(display(), 2), 15);
  EXPECT_EQ(randomUnit(), unitForFace(2));  // the second throw was not made
}

TEST_F(PlayingOrderTest, TheClickOnYesThatAsksForANewGameThrowsNoDie) {
  enterPlayers("AB");
  queueFaces({4, 2});
  bool yes = false;
  int faceBeforeThePress = -1;
  PollScript script;
  script.press(150, 297).idle(30).release();  // YES, held for a while
  script.until(throwsAsked).idle(30);
  script.then([&](Pc& machine) { faceBeforeThePress = faceShown(machine.display, 1); });
  // The new click throws A's die, the first key B's, and the last two keys answer the continue
  // waits.
  script.press(600, 300).release().keyWhenRead("k").typeWhenRead("kk").install(host);
  yes = askPlayAgain();
  chooseRollOrder();
  EXPECT_TRUE(yes);
  EXPECT_EQ(faceBeforeThePress, 15);  // still blank: the first throw waited for a new press
  EXPECT_TRUE(script.finished());
  EXPECT_EQ(order(), "AB");  // A threw the 4 with the new press, B the 2 with a key
}

TEST_F(PlayingOrderTest, AButtonHeldAtTheContinueWaitsEndsBothAtOnce) {
  enterPlayers("AB");
  queueFaces({1, 2});
  // The two keys throw both dice. The button goes down at the first continue prompt and is not
  // released, so the second wait can end only by accepting a button that is already held.
  PollScript().type("kk").until([](Pc& machine) {
    if (textAt(machine.display, 40, 21, 5) != "PRESS") return false;
    machine.mouse.pressed(kLeftButton);
    return true;
  }).install(host);
  chooseRollOrder();
  EXPECT_EQ(order(), "BA");
  EXPECT_EQ(pc().mouse.buttonsHeld(), kLeftButton);
}

TEST_F(PlayingOrderTest, EscAtAnyWaitEndsTheProgramBeforeTheDieIsThrown) {
  // The throw waits of three players, then the two continue waits.
  for (int escAt = 0; escAt < 5; ++escAt) {
    SCOPED_TRACE(::testing::Message() << "Esc at wait " << escAt + 1);
    pc().reset();
    resetGameState();
    enterPlayers("ABC");
    queueFaces({5, 4, 3, 2});
    PollScript script;
    for (int wait = 0; wait < escAt; ++wait) script.keyWhenRead("k");
    script.keyWhenRead(kEsc).keyWhenRead("k").install(host);
    EXPECT_THROW(chooseRollOrder(), ProgramEnded);
    EXPECT_EQ(display().screenMode(), ScreenMode::text);
    const int thrown = escAt < 3 ? escAt : 3;
    for (int i = 1; i <= 3; ++i) {
      // A score holds the player's throw for now, so nonzero means thrown. With Esc at wait 2 only
      // A has thrown: record 1 holds 5 and the next face is 4. At both continue waits all three
      // scores are still there, so they are cleared only after the last wait.
      EXPECT_EQ(game.players[i].score == 0, i > thrown) << "record " << i;
    }
    const int nextFace = thrown < 3 ? 5 - thrown : 2;
    EXPECT_EQ(randomUnit(), unitForFace(nextFace));
  }
}

}  // namespace
}  // namespace brax::testing
