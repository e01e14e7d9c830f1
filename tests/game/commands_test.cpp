/*
 * Feeds keys and mouse clicks to the two command handlers and checks what each one does in each
 * phase of a turn. Most cases sit in tables: a test brings the turn to a phase with chosen dice,
 * takes a snapshot, issues one command and compares the state, the screen and the keyboard with
 * the snapshot. The handlers work on the one global game and the fixture's simulated machine, so
 * the snapshot has to come after the set-up and before the command. The last tests hold the button
 * down to check how often a press acts and which pointer position counts.
 */
#include "game/commands.h"

#include <string>
#include <tuple>
#include <vector>

#include "game/rules_fixture.h"
#include "game/scoring.h"
#include "game/state.h"

namespace brax::testing {
namespace {

/// What a command did, as seen in the state, the screen and the keyboard.
enum class Outcome { nothing, threw, took, banked, askedToQuit };

const char* outcomeName(Outcome o) {
  switch (o) {
    case Outcome::nothing: return "nothing";
    case Outcome::threw: return "threw";
    case Outcome::took: return "took";
    case Outcome::banked: return "banked";
    case Outcome::askedToQuit: return "askedToQuit";
  }
  return "?";
}

const std::string kEsc(1, '\x1b');
const std::string kCursorUp = extendedKey(scan::kUp);
const std::string kAltN = extendedKey('1');  // scan code 0x31 reads like the digit 1 but is two characters

// Every throw of these tests lands as 1, 1, 2, 3, 4, 6 (only the 1s score);
// phase 4 is reached by taking the 1 at place 1 with a score of 1000.
constexpr int kStartScore = 1000;

class CommandTest : public RulesTest {
 protected:
  // The state just before a command. The raster is a copy of the whole screen, so a command that
  // should do nothing is also caught if it draws anything.
  struct Snapshot {
    int phase, turnPoints, diceLeft, keptSlot, score;
    std::vector<int> dice;
    std::vector<std::uint8_t> raster;
  };

  // Builds the phases on each other through real throws and picks: phase 4 is phase 3 plus one
  // pick, which leaves the column 0, 1, 2, 3, 4, 6 with 100 turn points. The assertion ends only
  // this helper, not the test that called it.
  void enterPhase(int phase) {
    game.players[1].score = kStartScore;
    if (phase >= kPhaseRolled) throwFaces({1, 2, 1, 3, 6, 4});
    if (phase == kPhaseMayRoll) pickDie(1);
    ASSERT_EQ(game.turnPhase, phase);
  }

  /// Queues a throw of fours (never a bust) and a No for the quit dialog, then takes a picture.
  Snapshot prepare() {
    queueFaces({4, 4, 4, 4, 4, 4});
    // The waiting N serves twice: it answers the quit dialog so that the command returns, and its
    // absence afterwards proves that the dialog was opened.
    pc().keyboard.push("N");
    return {game.turnPhase, game.turnPoints, game.diceLeft, game.keptSlot, game.players[1].score,
            column(), screen().raster()};
  }

  // Sets the key directly instead of going through the keyboard buffer, so that the N from
  // prepare() stays the only key waiting there.
  void pressKey(const std::string& key) {
    game.keyInput = key;
    onKeyCommand();
  }

  /// A click as the main loop sees it: the press latched, the mouse read, then the command.
  void click(int x, int y) {
    // The pointer moves before the press, so the press belongs to the target. The button is up
    // again before the command runs, so a pick that waits for the release is not held up.
    pc().mouse.moved(x, y);
    pc().mouse.pressed(kLeftButton);
    pc().mouse.released(kLeftButton);
    mouseRead();
    onMouseCommand();
  }

  // Compares the present state with the snapshot. The keyboard and mouse checks apply to every
  // outcome; the switch adds what is particular to each.
  void expectOutcome(Outcome outcome, const Snapshot& before) {
    const bool quitAsked = outcome == Outcome::askedToQuit;
    EXPECT_EQ(pc().keyboard.size(), quitAsked ? 0u : 1u) << "the quit dialog reads the waiting N";
    EXPECT_EQ(pc().mouse.visibility(), 0) << "hide and show stay balanced";
    switch (outcome) {
      case Outcome::nothing:
      case Outcome::askedToQuit:
        EXPECT_EQ(game.turnPhase, before.phase);
        EXPECT_EQ(game.turnPoints, before.turnPoints);
        EXPECT_EQ(game.diceLeft, before.diceLeft);
        EXPECT_EQ(game.keptSlot, before.keptSlot);
        EXPECT_EQ(game.players[1].score, before.score);
        EXPECT_EQ(column(), before.dice);
        if (quitAsked) {
          // That the dialog appeared is known from the consumed N; this checks that its area is
          // back to plain colour 3.
          EXPECT_TRUE(regionIs(screen(), 101, 239, 328, 330, 3)) << "the dialog was shown and removed";
        } else {
          EXPECT_TRUE(screen().raster() == before.raster) << "the screen changed";
        }
        break;
      case Outcome::threw: {
        EXPECT_EQ(game.turnPhase, kPhaseRolled);
        EXPECT_EQ(game.turnPoints, before.turnPoints);
        // The thrown dice fill the column from the top and the rest is blank: with 5 dice left,
        // five 4s and a 0. This does not fit a throw after all six are set aside, where diceLeft
        // is 0 but six dice fall; HotDiceTest covers that.
        std::vector<int> fours(6, 0);
        for (int i = 0; i < before.diceLeft; ++i) fours[i] = 4;
        EXPECT_EQ(column(), fours);
        break;
      }
      case Outcome::took:
        // The only scoring dice in these throws are single 1s, so each pick adds exactly 100 and
        // moves one die to the kept slots.
        EXPECT_EQ(game.turnPhase, kPhaseMayRoll);
        EXPECT_EQ(game.turnPoints, before.turnPoints + 100);
        EXPECT_EQ(game.diceLeft, before.diceLeft - 1);
        EXPECT_EQ(game.keptSlot, before.keptSlot + 1);
        break;
      case Outcome::banked:
        // From phase 4 this means 1000 + 100 = 1100. The start score of 1000 already meets the
        // entry rule, so that rule cannot refuse the accept here.
        EXPECT_EQ(game.turnPhase, kPhaseTurnOver);
        EXPECT_EQ(game.players[1].score, before.score + before.turnPoints);
        EXPECT_EQ(game.turnPoints, 0);
        break;
    }
  }
};

// ---- Keys ----

struct KeyCase {
  int phase;
  std::string key;
  Outcome outcome;
};
void PrintTo(const KeyCase& c, std::ostream* os) {
  *os << "phase " << c.phase << ", key";
  // The bytes are printed as numbers because Esc and the extended keys have no readable form; the
  // cast keeps bytes above 127 from showing as negative.
  for (char ch : c.key) *os << ' ' << int(static_cast<unsigned char>(ch));
  *os << " -> " << outcomeName(c.outcome);
}

// The digits name places in the sorted column, not faces. In phase 4 place 1 is already empty, so
// 1 does nothing while 2 takes the other 1. The keys 0 and 7 lie just outside the six places.
const KeyCase keyCases[] = {
    // Start of a turn: only R, Q and Esc act.
    {0, "R", Outcome::threw},
    {0, "r", Outcome::threw},
    {0, "A", Outcome::nothing},
    {0, "a", Outcome::nothing},
    {0, "Q", Outcome::askedToQuit},
    {0, "q", Outcome::askedToQuit},
    {0, kEsc, Outcome::askedToQuit},
    {0, "1", Outcome::nothing},
    {0, "X", Outcome::nothing},
    {0, kCursorUp, Outcome::nothing},
    // Right after a throw: a scoring die must be taken first.
    {3, "R", Outcome::nothing},
    {3, "r", Outcome::nothing},
    {3, "A", Outcome::nothing},
    {3, "Q", Outcome::askedToQuit},
    {3, kEsc, Outcome::askedToQuit},
    {3, "1", Outcome::took},
    {3, "2", Outcome::took},
    {3, "3", Outcome::nothing},
    {3, "0", Outcome::nothing},
    {3, "7", Outcome::nothing},
    {3, "X", Outcome::nothing},
    {3, kCursorUp, Outcome::nothing},
    {3, kAltN, Outcome::nothing},
    // After a die was taken: throw again, accept, or take more.
    {4, "R", Outcome::threw},
    {4, "r", Outcome::threw},
    {4, "A", Outcome::banked},
    {4, "a", Outcome::banked},
    {4, "Q", Outcome::askedToQuit},
    {4, kEsc, Outcome::askedToQuit},
    {4, "1", Outcome::nothing},
    {4, "2", Outcome::took},
    {4, "3", Outcome::nothing},
    {4, kCursorUp, Outcome::nothing},
};

class KeyCommandTest : public CommandTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(KeyCommandTest, ActsByKeyAndPhase) {
  const KeyCase& c = GetParam();
  enterPhase(c.phase);
  // Taken only now, since entering the phase uses up throws and changes the very fields being
  // compared.
  const Snapshot before = prepare();
  pressKey(c.key);
  expectOutcome(c.outcome, before);
}

INSTANTIATE_TEST_SUITE_P(Key, KeyCommandTest, ::testing::ValuesIn(keyCases));

// ---- Clicks ----

struct ClickCase {
  // Also becomes part of the test's name, so it must be unique and hold only letters, digits and
  // underscores.
  const char* name;
  int phase;
  int x, y;
  Outcome outcome;
};
void PrintTo(const ClickCase& c, std::ostream* os) { *os << c.name; }

// A bound is the first coordinate outside a button. ROLL has bounds 99 and 145 across and 20 and
// 37 down, so 100 to 144 by 21 to 36 acts, and both inner corners are tried.
constexpr ClickCase clickCases[] = {
    {"phase0Roll", 0, 120, 28, Outcome::threw},
    {"phase0Accept", 0, 220, 28, Outcome::nothing},
    {"phase0Quit", 0, 490, 308, Outcome::askedToQuit},
    {"phase0Strip", 0, 20, 65, Outcome::nothing},
    {"phase0DieSquare", 0, 70, 65, Outcome::nothing},
    {"phase0EmptyBoard", 0, 300, 330, Outcome::nothing},
    {"phase3Roll", 3, 120, 28, Outcome::nothing},
    {"phase3Accept", 3, 220, 28, Outcome::nothing},
    {"phase3Quit", 3, 490, 308, Outcome::askedToQuit},
    {"phase3StripPlace1", 3, 20, 65, Outcome::took},
    {"phase3StripPlace2", 3, 20, 105, Outcome::took},
    {"phase3StripPlace3NoScore", 3, 20, 145, Outcome::nothing},
    {"phase3StripBetweenBands", 3, 20, 85, Outcome::nothing},
    {"phase3DieSquare", 3, 70, 65, Outcome::nothing},
    {"phase4Roll", 4, 120, 28, Outcome::threw},
    {"phase4Accept", 4, 220, 28, Outcome::banked},
    {"phase4Quit", 4, 490, 308, Outcome::askedToQuit},
    {"phase4StripEmptyPlace", 4, 20, 65, Outcome::nothing},
    {"phase4StripPlace2", 4, 20, 105, Outcome::took},
    {"phase4DieSquare", 4, 70, 105, Outcome::nothing},
    // The bounds of the buttons are outside them.
    {"rollLeftBound", 0, 99, 28, Outcome::nothing},
    {"rollRightBound", 0, 145, 28, Outcome::nothing},
    {"rollTopBound", 0, 120, 20, Outcome::nothing},
    {"rollBottomBound", 0, 120, 37, Outcome::nothing},
    {"rollTopLeftInside", 0, 100, 21, Outcome::threw},
    {"rollBottomRightInside", 0, 144, 36, Outcome::threw},
    {"acceptLeftBound", 4, 195, 28, Outcome::nothing},
    {"acceptRightBound", 4, 260, 28, Outcome::nothing},
    {"acceptTopBound", 4, 220, 20, Outcome::nothing},
    {"acceptBottomBound", 4, 220, 37, Outcome::nothing},
    {"acceptTopLeftInside", 4, 196, 21, Outcome::banked},
    {"acceptBottomRightInside", 4, 259, 36, Outcome::banked},
    {"quitLeftBound", 0, 468, 308, Outcome::nothing},
    {"quitRightBound", 0, 514, 308, Outcome::nothing},
    {"quitTopBound", 0, 490, 300, Outcome::nothing},
    {"quitBottomBound", 0, 490, 317, Outcome::nothing},
    {"quitTopLeftInside", 0, 469, 301, Outcome::askedToQuit},
    {"quitBottomRightInside", 0, 513, 316, Outcome::askedToQuit},
};

class ClickCommandTest : public CommandTest, public ::testing::WithParamInterface<ClickCase> {};

TEST_P(ClickCommandTest, ActsByTargetAndPhase) {
  const ClickCase& c = GetParam();
  enterPhase(c.phase);
  const Snapshot before = prepare();
  click(c.x, c.y);
  expectOutcome(c.outcome, before);
}

INSTANTIATE_TEST_SUITE_P(Click, ClickCommandTest, ::testing::ValuesIn(clickCases),
                         [](const auto& instance) { return std::string(instance.param.name); });

// ---- Pick bands ----

/// A click in the marker strip and the place it names (0 for none).
struct BandCase {
  int x, y;
  int place;
};
void PrintTo(const BandCase& c, std::ostream* os) { *os << "(" << c.x << ", " << c.y << ") -> " << c.place; }

// The bands start 40 rows apart, at 60, 100 and so on to 260. The first two are 19 rows high (60
// to 78), the other four only 16 (140 to 155). Across, the strip runs from 6 to 39.
constexpr BandCase bandCases[] = {
    {20, 59, 0},  {20, 60, 1},  {20, 78, 1},  {20, 79, 0},  {20, 85, 0},  {20, 99, 0},  {20, 100, 2},
    {20, 118, 2}, {20, 119, 0}, {20, 139, 0}, {20, 140, 3}, {20, 155, 3}, {20, 156, 0}, {20, 179, 0},
    {20, 180, 4}, {20, 195, 4}, {20, 196, 0}, {20, 219, 0}, {20, 220, 5}, {20, 235, 5}, {20, 236, 0},
    {20, 259, 0}, {20, 260, 6}, {20, 275, 6}, {20, 276, 0}, {5, 65, 0},   {6, 65, 1},   {39, 65, 1},
    {40, 65, 0},
};

class PickBandTest : public CommandTest, public ::testing::WithParamInterface<BandCase> {};

// Each throw leaves a lone scoring die at the places it tests, so the die
// that leaves the column tells which place the click named.
TEST_P(PickBandTest, ClickInTheStripTakesTheDieOfItsBand) {
  const BandCase& c = GetParam();
  // Single 1s and 5s score, but a pair of 6s, 2s or 3s does not. The first throw therefore has
  // takeable dice at places 1 to 4 and the second at 5 and 6. Clicks that name no place use the
  // first.
  if (c.place <= 4) {
    throwFaces({6, 5, 1, 6, 5, 1});  // 1, 1, 5, 5, 6, 6
  } else {
    throwFaces({3, 5, 2, 3, 5, 2});  // 2, 2, 3, 3, 5, 5
  }
  std::vector<int> expected = column();
  // A taken die leaves a gap and the others do not move up: a click at row 140 turns 1, 1, 5, 5,
  // 6, 6 into 1, 1, 0, 5, 6, 6.
  if (c.place > 0) expected[c.place - 1] = 0;
  click(c.x, c.y);
  EXPECT_EQ(column(), expected);
  EXPECT_EQ(game.turnPhase, c.place > 0 ? kPhaseMayRoll : kPhaseRolled);
}

INSTANTIATE_TEST_SUITE_P(Pick, PickBandTest, ::testing::ValuesIn(bandCases));

// ---- The 500-point entry rule, for the A key and the ACCEPT button ----

struct EntryCase {
  int score;
  int turnPoints;
  bool accepted;
};
void PrintTo(const EntryCase& c, std::ostream* os) {
  *os << c.score << " + " << c.turnPoints << (c.accepted ? " accepted" : " refused");
}

// The sum of score and turn points decides: 499 is refused, while 500 passes whether it comes from
// one turn or as 400 + 100.
constexpr EntryCase entryCases[] = {
    {0, 450, false}, {0, 499, false}, {0, 500, true}, {400, 100, true}, {500, 100, true}, {2000, 100, true},
};

class EntryRuleTest : public CommandTest, public ::testing::WithParamInterface<std::tuple<EntryCase, bool>> {};

TEST_P(EntryRuleTest, AcceptNeedsFiveHundredInAll) {
  const auto& [c, byMouse] = GetParam();
  game.players[1].score = static_cast<std::int16_t>(c.score);
  // The pick below adds the missing 100, so a case of 450 starts at 350.
  game.turnPoints = static_cast<std::int16_t>(c.turnPoints - 100);  // earlier throws of this turn
  throwFaces({1, 2, 2, 3, 4, 6});
  pickDie(1);
  ASSERT_EQ(game.turnPoints, c.turnPoints);
  if (byMouse) {
    click(220, 28);
  } else {
    pressKey("A");
  }
  EXPECT_EQ(game.turnPhase, c.accepted ? kPhaseTurnOver : kPhaseMayRoll);
  // A refused accept leaves the turn open with the score untouched.
  EXPECT_EQ(game.players[1].score, c.accepted ? c.score + c.turnPoints : c.score);
}

// Every case runs twice, once with the A key and once with a click on ACCEPT.
INSTANTIATE_TEST_SUITE_P(Entry, EntryRuleTest, ::testing::Combine(::testing::ValuesIn(entryCases), ::testing::Bool()));

// ---- Hot dice ----

/// A command with all six dice set aside: first the kept area is cleared.
struct HotDiceCase {
  const char* name;
  bool byMouse;
  std::string key;
  int x, y;
};
void PrintTo(const HotDiceCase& c, std::ostream* os) { *os << c.name; }

const HotDiceCase hotDiceCases[] = {
    {"keyWithoutCommand", false, "X", 0, 0},
    {"cursorKey", false, kCursorUp, 0, 0},
    {"digit", false, "3", 0, 0},
    {"clickOnEmptyBoard", true, "", 300, 330},
    {"clickOnDieSquare", true, "", 70, 65},
    {"clickInStrip", true, "", 20, 65},
};

class HotDiceTest : public CommandTest, public ::testing::WithParamInterface<HotDiceCase> {};

TEST_P(HotDiceTest, AnyCommandClearsTheKeptAreaThenRollThrowsSix) {
  const HotDiceCase& c = GetParam();
  // Each pick takes a whole triple, worth 1000 for the 1s and 200 for the 2s. Two picks thus set
  // all six dice aside, with 1200 points and keptSlot one past the last slot.
  throwFaces({1, 1, 1, 2, 2, 2});
  pickDie(1);
  pickDie(4);
  ASSERT_EQ(game.keptSlot, 7);
  ASSERT_EQ(game.diceLeft, 0);

  if (c.byMouse) {
    click(c.x, c.y);
  } else {
    pressKey(c.key);
  }
  // The first command only empties the kept area. Dice left stay at 0 until the next throw, and
  // the points are kept.
  EXPECT_EQ(game.keptSlot, 1);
  EXPECT_EQ(game.diceLeft, 0);
  EXPECT_EQ(game.turnPhase, kPhaseMayRoll);
  EXPECT_EQ(game.turnPoints, 1200);
  for (int slot = 1; slot <= 6; ++slot) {
    EXPECT_TRUE(blankFramedSquareAt(screen(), keptSlotX(slot), keptSlotY(slot))) << "kept slot " << slot;
  }

  // The throw holds a 1 and a 5, so it cannot be a bust, and it lands in the column in sorted
  // order.
  queueFaces({3, 5, 1, 6, 2, 2});
  if (c.byMouse) {
    click(120, 28);
  } else {
    pressKey("R");
  }
  EXPECT_EQ(column(), (std::vector<int>{1, 2, 2, 3, 5, 6}));
  EXPECT_EQ(game.diceLeft, 6);
  EXPECT_EQ(game.turnPhase, kPhaseRolled);
}

INSTANTIATE_TEST_SUITE_P(Hot, HotDiceTest, ::testing::ValuesIn(hotDiceCases),
                         [](const auto& instance) { return std::string(instance.param.name); });

// ---- Held buttons ----

using HeldButtonTest = CommandTest;

TEST_F(HeldButtonTest, PickWaitsForTheReleaseAndTakesOnce) {
  enterPhase(kPhaseRolled);
  pc().mouse.moved(20, 65);
  pc().mouse.pressed(kLeftButton);
  mouseRead();
  int polls = 0;
  // Stays at -1 if the third poll never comes, which tells that apart from a release with no
  // points taken.
  int pointsAtRelease = -1;
  // The release has to come from inside the wait, because onMouseCommand does not return while the
  // button is held. The callback is set after mouseRead, so only the command's own polls are
  // counted.
  host.onPoll = [&](Pc& machine) {
    if (++polls == 3) {
      pointsAtRelease = game.turnPoints;
      machine.mouse.released(kLeftButton);
    }
  };
  onMouseCommand();
  EXPECT_EQ(polls, 3);
  EXPECT_EQ(pointsAtRelease, 0) << "nothing is taken while the button is down";
  EXPECT_EQ(game.turnPoints, 100);
}

TEST_F(HeldButtonTest, AcceptBanksOnceAndTheNextTurnIgnoresTheHeldButton) {
  enterPhase(kPhaseMayRoll);
  int polls = 0;
  // Set before mouseRead, unlike in the test above, so the one poll expected is that read itself.
  host.onPoll = [&](Pc&) { ++polls; };
  pc().mouse.moved(220, 28);
  pc().mouse.pressed(kLeftButton);
  mouseRead();
  onMouseCommand();
  EXPECT_EQ(polls, 1) << "only the main loop's read: the accept does not wait for the release";
  EXPECT_EQ(game.players[1].score, kStartScore + 100);
  // The main loop passes the turn on; the button is still down on ACCEPT.
  game.turnPhase = kPhaseStart;
  game.currentPlayer = 2;
  // The button has not been released since the accept, so this second read must not bank again:
  // player 1 stays at 1100 and player 2 at 0.
  mouseRead();
  onMouseCommand();
  EXPECT_EQ(game.turnPhase, kPhaseStart);
  EXPECT_EQ(game.players[2].score, 0);
  EXPECT_EQ(game.players[1].score, kStartScore + 100);
}

TEST_F(HeldButtonTest, ClickPositionComesFromTheMainLoopsRead) {
  pc().mouse.moved(120, 28);
  pc().mouse.pressed(kLeftButton);
  pc().mouse.released(kLeftButton);
  mouseRead();
  pc().mouse.moved(300, 330);  // the pointer moves on after the read
  // The 1 keeps this throw from being a bust, so phase 3 shows that ROLL was hit; the later
  // position, on the empty board, would have thrown nothing.
  queueFaces({1, 2, 2, 3, 4, 6});
  onMouseCommand();
  EXPECT_EQ(game.turnPhase, kPhaseRolled) << "the click at the read position hit ROLL";
}

}  // namespace
}  // namespace brax::testing
