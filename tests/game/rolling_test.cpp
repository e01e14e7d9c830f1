/*
 * Checks what rollDice does with one throw, from the random values to the sorted column, the
 * verdict and the screen. A test queues faces or raw random values, sets the phase to kPhaseRolled
 * and calls rollDice, by hand or through throwFaces. The call first waits for the mouse button to
 * be up, then throws as many dice as diceLeft says; a scoring throw gets markers, a bust ends the
 * turn, and a straight pays a bonus and gives six dice again. Hooks on the host's polls and time
 * watch what happens during the call.
 */
#include "game/rolling.h"

#include <array>
#include <vector>

#include "game/rules_fixture.h"
#include "game/scoring.h"
#include "game/state.h"

namespace brax::testing {
namespace {

/// One throw: the faces as they land, the column after the sort, and the verdict.
struct ThrowCase {
  const char* name;
  std::vector<int> faces;
  std::vector<int> sorted;  // places 1..6 after the throw
  bool bust;
  std::vector<int> marked;  // places with a marker beside them
};
// GoogleTest finds this by argument type and prints the case name in a failure instead of the
// struct's raw bytes.
void PrintTo(const ThrowCase& c, std::ostream* os) { *os << c.name; }

const ThrowCase throwCases[] = {
    {"singleOne", {1}, {1, 0, 0, 0, 0, 0}, false, {1}},
    {"singleFive", {5}, {5, 0, 0, 0, 0, 0}, false, {1}},
    {"singleThree", {3}, {3, 0, 0, 0, 0, 0}, true, {}},
    {"pairIsABust", {4, 4}, {4, 4, 0, 0, 0, 0}, true, {}},
    {"twoDiceWithAFive", {5, 2}, {2, 5, 0, 0, 0, 0}, false, {2}},
    {"threeTwos", {6, 2, 4, 2, 3, 2}, {2, 2, 2, 3, 4, 6}, false, {1, 2, 3}},
    {"pairsOnly", {6, 3, 4, 3, 6, 2}, {2, 3, 3, 4, 6, 6}, true, {}},
    {"fourFoursTwoSixes", {4, 6, 4, 4, 6, 4}, {4, 4, 4, 4, 6, 6}, false, {1, 2, 3, 4}},
    {"fiveDiceOneToFiveIsNoStraight", {5, 3, 1, 4, 2}, {1, 2, 3, 4, 5, 0}, false, {1, 5}},
    {"onesAndFives", {5, 1, 3, 5, 1, 2}, {1, 1, 2, 3, 5, 5}, false, {1, 2, 5, 6}},
    {"threeSixes", {6, 2, 6, 3, 6}, {2, 3, 6, 6, 6, 0}, false, {3, 4, 5}},
};

class RollThrowTest : public RulesTest, public ::testing::WithParamInterface<ThrowCase> {};

TEST_P(RollThrowTest, SortsShowsJudgesAndMarks) {
  const ThrowCase& c = GetParam();
  const int thrown = static_cast<int>(c.faces.size());
  game.diceLeft = static_cast<std::int16_t>(thrown);
  // Kept slots fill from 1, so the next free one is 7 minus the dice left: with 4 dice thrown, 2
  // are kept and slot 3 is next.
  game.keptSlot = static_cast<std::int16_t>(7 - thrown);
  // Nonzero, so that a bust losing the turn points and a scoring throw keeping them can be told
  // apart.
  game.turnPoints = 350;
  game.players[1].score = 1200;
  for (int face : c.faces) queueFaces({face});
  game.turnPhase = kPhaseRolled;

  rollDice();

  // The faces stay in the column even after a bust; the next throw clears them.
  EXPECT_EQ(column(), c.sorted);
  EXPECT_EQ(game.pickScored, 0);
  EXPECT_EQ(game.straightRolled, 0);
  EXPECT_EQ(game.bustPending, 0) << "a bust is dealt with inside the throw";
  EXPECT_EQ(pc().mouse.visibility(), 0) << "the pointer is shown again";
  // After a bust the squares on the screen are blank while game.dice still holds the faces, so the
  // two are checked separately. Six dice and slot 1 are set up for the next turn.
  if (c.bust) {
    EXPECT_EQ(game.turnPhase, kPhaseTurnOver);
    EXPECT_EQ(game.turnPoints, 0);
    EXPECT_EQ(game.players[1].score, 1200) << "a bust keeps the score";
    EXPECT_EQ(game.diceLeft, 6);
    EXPECT_EQ(game.keptSlot, 1);
    EXPECT_TRUE(boardIsEmpty());
    EXPECT_EQ(host.tonesPlayed(), 401u);
  } else {
    EXPECT_EQ(game.turnPhase, kPhaseRolled);
    EXPECT_EQ(game.turnPoints, 350);
    EXPECT_EQ(game.diceLeft, thrown);
    EXPECT_EQ(host.tonesPlayed(), 0u);
    for (int place = 1; place <= 6; ++place) {
      const int x = kRollingSquareX, y = rollingSquareY(place);
      if (place <= thrown) {
        EXPECT_TRUE(imageIsAt(screen(), x, y, images.faceImage[c.sorted[place - 1]])) << "place " << place;
      } else {
        EXPECT_TRUE(blankFramedSquareAt(screen(), x, y)) << "place " << place;
      }
    }
    EXPECT_TRUE(markersBeside(c.marked));
  }
}

// The case name becomes part of the test name, so each must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Roll, RollThrowTest, ::testing::ValuesIn(throwCases),
                         [](const auto& instance) { return std::string(instance.param.name); });

/// randomUnit values on both sides of each face's edge: 1 + floor(u * 5.4).
struct FaceCase {
  double unit;
  int face;
};
void PrintTo(const FaceCase& c, std::ostream* os) { *os << "unit " << c.unit << " gives " << c.face; }
constexpr FaceCase faceCases[] = {
    {0.0, 1},    {0.185, 1},  {0.1852, 2}, {0.37, 2},   {0.371, 3},  {0.5555, 3},
    {0.5556, 4}, {0.7407, 4}, {0.7408, 5}, {0.9259, 5}, {0.926, 6},  {0.9999999, 6},
};

class RollFaceTest : public RulesTest, public ::testing::WithParamInterface<FaceCase> {};

// The factor is 5.4, not 6: a 6 needs randomUnit of 0.926 or more.
TEST_P(RollFaceTest, FaceComesFromTheUnitTimesFivePointFour) {
  // With one die the face lands in place 1 and sorting cannot move it.
  game.diceLeft = 1;
  game.keptSlot = 6;
  queueRandom({GetParam().unit});
  game.turnPhase = kPhaseRolled;
  rollDice();
  EXPECT_EQ(game.dice[1], GetParam().face);
}

INSTANTIATE_TEST_SUITE_P(Roll, RollFaceTest, ::testing::ValuesIn(faceCases));

using RollTest = RulesTest;

TEST_F(RollTest, ThrowsExactlyDiceLeftDice) {
  game.diceLeft = 2;
  game.keptSlot = 5;
  queueFaces({5, 1, 3});
  game.turnPhase = kPhaseRolled;
  rollDice();
  EXPECT_EQ(column(), (std::vector<int>{1, 5, 0, 0, 0, 0}));
  EXPECT_DOUBLE_EQ(randomUnit(), unitForFace(3)) << "the third value is left for the next throw";
}

TEST_F(RollTest, ANewThrowEmptiesTheColumnAndTheStripFirst) {
  throwFaces({1, 5, 2, 2, 3, 4});  // 1, 2, 2, 3, 4, 5: markers at places 1 and 6
  // Picking the 1 and the 5 leaves four dice, so the next throw fills places 1 to 4, and places 5
  // and 6 must come out empty.
  pickDie(1);
  pickDie(6);
  throwFaces({6, 1, 3, 4});
  EXPECT_EQ(column(), (std::vector<int>{1, 3, 4, 6, 0, 0}));
  EXPECT_TRUE(markersBeside({1}));
  // Only the white boxes are repainted; the outline the last faces covered is not redrawn.
  for (int place = 5; place <= 6; ++place) {
    EXPECT_TRUE(whiteBoxAt(screen(), kRollingSquareX, rollingSquareY(place))) << "place " << place;
  }
}

TEST_F(RollTest, StraightAddsTheBonusAndGivesSixDiceAgain) {
  game.turnPoints = 150;
  throwFaces({6, 4, 2, 5, 3, 1});
  // 150 plus the bonus of 2500.
  EXPECT_EQ(game.turnPoints, 2650);
  EXPECT_EQ(game.turnPhase, kPhaseMayRoll);
  EXPECT_EQ(game.diceLeft, 6);
  EXPECT_EQ(game.keptSlot, 1);
  EXPECT_EQ(game.pickScored, 0);
  EXPECT_EQ(game.straightRolled, 1);
  EXPECT_EQ(column(), (std::vector<int>(6, 0)));
  EXPECT_TRUE(markersBeside({})) << "no marker after a straight";
  for (int i = 1; i <= 6; ++i) {
    // The box is white again, but the rim of face i is still beside it: the faces were drawn in
    // sorted order before the squares were cleared.
    EXPECT_TRUE(repaintedAfterFace(screen(), kRollingSquareX, rollingSquareY(i), images.faceImage[i])) << "place " << i;
    EXPECT_TRUE(blankFramedSquareAt(screen(), keptSlotX(i), keptSlotY(i))) << "kept slot " << i;
  }
  EXPECT_EQ(host.tonesPlayed(), 6u);
  EXPECT_EQ(pc().mouse.visibility(), 0);
}

TEST_F(RollTest, StraightBonusSaturatesAt32767) {
  game.turnPoints = 31000;
  throwFaces({1, 2, 3, 4, 5, 6});
  // 31000 + 2500 would be 33500, above the largest signed 16-bit value, so the sum stops there
  // instead of wrapping to a negative number.
  EXPECT_EQ(game.turnPoints, 32767);
}

// Time passes only in the bust's and the straight's tones and pauses; the
// pointer must stay hidden through all of it and be back afterwards.
class RollPointerTest : public RulesTest, public ::testing::WithParamInterface<std::vector<int>> {};

TEST_P(RollPointerTest, PointerStaysHiddenUntilTheThrowEnds) {
  int moments = 0;
  bool everShown = false;
  bool released = false;  // time also passes in the release wait's read, before the pointer is hidden
  host.onPoll = [&](Pc&) { released = true; };
  host.onTime = [&](double) {
    if (!released) return;
    // Counted so that the test cannot pass merely because no time went by.
    ++moments;
    everShown = everShown || pc().mouse.pointerShown();
  };
  const std::vector<int>& faces = GetParam();
  for (int face : faces) queueFaces({face});
  game.turnPhase = kPhaseRolled;
  rollDice();
  EXPECT_GT(moments, 1);
  EXPECT_FALSE(everShown);
  EXPECT_TRUE(pc().mouse.pointerShown());
}

INSTANTIATE_TEST_SUITE_P(Roll, RollPointerTest,
                         ::testing::Values(std::vector<int>{2, 3, 3, 4, 6, 6}, std::vector<int>{3, 1, 2, 6, 5, 4}));

TEST_F(RollTest, HeldButtonDelaysTheThrowUntilItIsReleased) {
  pc().mouse.moved(120, 28);
  pc().mouse.pressed(kLeftButton);
  mouseRead();
  int polls = 0;
  bool thrownWhileHeld = false;
  host.onPoll = [&](Pc& machine) {
    // Looked at before the release below, so the third poll still counts as held.
    thrownWhileHeld = thrownWhileHeld || game.dice[1] != 0;
    if (++polls == 3) machine.mouse.released(kLeftButton);
  };
  throwFaces({1, 2, 2, 3, 4, 6});
  EXPECT_GE(polls, 3);
  EXPECT_FALSE(thrownWhileHeld);
  EXPECT_EQ(game.dice[1], 1);
}

TEST_F(RollTest, ThrowWithTheButtonUpStartsAfterOneRead) {
  int polls = 0;
  host.onPoll = [&](Pc&) { ++polls; };
  throwFaces({1, 2, 2, 3, 4, 6});
  // Finding the button up, the release wait needs a single read, and the throw itself does not
  // poll.
  EXPECT_EQ(polls, 1);
  EXPECT_EQ(game.dice[1], 1);
}

}  // namespace
}  // namespace brax::testing
