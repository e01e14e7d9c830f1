/*
 * Throws chosen dice, picks one by its place in the column, and checks what the pick did to the
 * game variables, the dice column and the pixels on screen. The fixture's `game` carries the state
 * from the throw into the pick, so a throw has to come first: a place has no die to name until the
 * roll has sorted the column. One table covers picks on a fresh throw and another covers picks
 * that find no die. The remaining tests cover runs of picks within a turn, the upper limit of the
 * points and the queries about a place or a face.
 */
#include "game/scoring.h"

#include <array>

#include "game/rules_fixture.h"
#include "game/state.h"

namespace brax::testing {
namespace {

/// One throw of six dice, then one pick. `dice` is the throw as it lands
/// (the roll sorts it); `position` is a place of the sorted column.
struct PickCase {
  const char* name;
  std::array<int, 6> dice;
  // Counts from 1, so the tests subtract 1 to index a vector with it.
  int position;
  int points;
  // 0 for a die that scores nothing, 1 for a lone 1 or 5, otherwise the whole set of 3 to 6 dice.
  int taken;
};
// GoogleTest finds this overload by the argument's type and prints the name instead of the raw
// bytes of the struct.
void PrintTo(const PickCase& c, std::ostream* os) { *os << c.name; }

// Every row of the scoring table: lone 1s and 5s, values that score nothing
// alone, and three to six of a kind for 1, 5 and the other values.
constexpr PickCase pickCases[] = {
    {"loneOne", {1, 2, 3, 4, 6, 6}, 1, 100, 1},
    {"oneOfTwoOnes", {1, 1, 2, 3, 4, 6}, 2, 100, 1},
    {"loneFive", {5, 2, 3, 4, 6, 6}, 4, 50, 1},
    {"fiveOfTwoFives", {5, 5, 2, 3, 4, 6}, 4, 50, 1},
    {"loneTwo", {1, 2, 3, 4, 6, 6}, 2, 0, 0},
    {"pairOfThrees", {1, 3, 3, 4, 6, 6}, 2, 0, 0},
    {"pairOfSixes", {1, 2, 3, 4, 6, 6}, 6, 0, 0},
    {"threeOnes", {1, 1, 1, 2, 3, 4}, 3, 1000, 3},
    {"threeFives", {5, 2, 5, 3, 5, 4}, 4, 500, 3},
    {"threeTwos", {2, 2, 2, 3, 4, 6}, 1, 200, 3},
    {"threeThrees", {3, 3, 3, 2, 4, 6}, 3, 300, 3},
    {"threeFours", {4, 4, 4, 2, 3, 6}, 4, 400, 3},
    {"threeSixes", {6, 6, 6, 2, 3, 4}, 5, 600, 3},
    {"fourOnes", {1, 1, 1, 1, 2, 3}, 4, 2000, 4},
    {"fourFives", {5, 5, 5, 5, 2, 3}, 3, 1000, 4},
    {"fourThrees", {3, 3, 3, 3, 2, 6}, 2, 600, 4},
    {"fourSixes", {6, 6, 6, 6, 2, 3}, 6, 1200, 4},
    {"fiveOnes", {1, 1, 1, 1, 1, 4}, 1, 4000, 5},
    {"fiveFives", {5, 5, 5, 5, 5, 3}, 6, 2000, 5},
    {"fiveFours", {4, 4, 4, 4, 4, 2}, 2, 1600, 5},
    {"sixOnes", {1, 1, 1, 1, 1, 1}, 3, 8000, 6},
    {"sixFives", {5, 5, 5, 5, 5, 5}, 1, 4000, 6},
    {"sixSixes", {6, 6, 6, 6, 6, 6}, 1, 4800, 6},
    {"sixTwos", {2, 2, 2, 2, 2, 2}, 6, 1600, 6},
};

class PickTableTest : public RulesTest, public ::testing::WithParamInterface<PickCase> {};

TEST_P(PickTableTest, TakesTheScoringDiceIntoTheKeptSlots) {
  const PickCase& c = GetParam();
  throwFaces({c.dice[0], c.dice[1], c.dice[2], c.dice[3], c.dice[4], c.dice[5]});
  // Read after the throw because the roll sorts: threeFives lands as 5 2 5 3 5 4 but stands as 2 3
  // 4 5 5 5, so its position 4 is the first 5.
  const std::vector<int> before = column();
  const int value = before[c.position - 1];

  pickDie(c.position);

  EXPECT_EQ(game.turnPoints, c.points);
  EXPECT_EQ(game.diceLeft, 6 - c.taken);
  // The slot is the next free one, starting at 1: four dice taken give 5, and all six give 7, one
  // past the last slot.
  EXPECT_EQ(game.keptSlot, 1 + c.taken);
  EXPECT_EQ(game.pickScored, c.taken > 0 ? 1 : 0);
  EXPECT_EQ(game.turnPhase, c.taken > 0 ? kPhaseMayRoll : kPhaseRolled);
  EXPECT_TRUE(keptSlotsShow(value, c.taken));
  // A lone die leaves the column alone; a set of three or more leaves with every die of its value.
  std::vector<int> after = before;
  // Only the picked place empties, even if its twin is still there: oneOfTwoOnes clears place 2
  // and leaves the 1 in place 1. With nothing taken, neither branch runs and the column must equal
  // the one before.
  if (c.taken == 1) after[c.position - 1] = 0;
  if (c.taken >= 3) {
    for (int& face : after) face = face == value ? 0 : face;
  }
  EXPECT_EQ(column(), after);
  // The screen has to agree with the column: an emptied place is filled with colour 15, and each
  // other place still shows its own face.
  for (int place = 1; place <= 6; ++place) {
    if (after[place - 1] == 0) {
      EXPECT_TRUE(regionIs(screen(), kRollingSquareX, rollingSquareY(place), kRollingSquareX + kSquareRight,
                           rollingSquareY(place) + kSquareBottom, 15))
          << "place " << place;
    } else {
      EXPECT_TRUE(imageIsAt(screen(), kRollingSquareX, rollingSquareY(place), images.faceImage[after[place - 1]]))
          << "place " << place;
    }
  }
}

// The row's name becomes part of the test's name, so it must be unique in the table and hold only
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Pick, PickTableTest, ::testing::ValuesIn(pickCases),
                         [](const auto& instance) { return std::string(instance.param.name); });

using PickSequenceTest = RulesTest;

TEST_F(PickSequenceTest, TwoOnesAreTakenOneAtATimeIntoSuccessiveSlots) {
  throwFaces({1, 1, 2, 3, 4, 6});
  pickDie(2);
  EXPECT_EQ(column(), (std::vector<int>{1, 0, 2, 3, 4, 6}));
  // The column does not close up after a pick, so the other 1 is still at place 1.
  pickDie(1);
  EXPECT_EQ(game.turnPoints, 200);
  EXPECT_EQ(game.keptSlot, 3);
  EXPECT_EQ(game.diceLeft, 4);
  EXPECT_TRUE(keptSlotsShow(1, 2));
}

TEST_F(PickSequenceTest, TwoSetsOfThreeEmptyTheColumnIntoHotDice) {
  throwFaces({3, 4, 3, 4, 3, 4});
  pickDie(1);
  EXPECT_EQ(game.turnPoints, 300);
  // The sorted column is 3 3 3 4 4 4, so place 6 holds a 4, and its set adds 400 to the 300.
  pickDie(6);
  EXPECT_EQ(game.turnPoints, 700);
  EXPECT_EQ(game.diceLeft, 0);
  EXPECT_EQ(game.keptSlot, 7);
  EXPECT_EQ(column(), (std::vector<int>(6, 0)));
  for (int slot = 1; slot <= 6; ++slot) {
    EXPECT_TRUE(imageIsAt(screen(), keptSlotX(slot), keptSlotY(slot), images.faceImage[slot <= 3 ? 3 : 4]))
        << "kept slot " << slot;
  }
}

TEST_F(PickSequenceTest, ALaterSetFollowsTheDiceAlreadyKept) {
  throwFaces({1, 2, 2, 2, 3, 4});
  pickDie(1);
  // The 1 went into slot 1, so the three 2s fill slots 2 to 4 and the next free slot is 5; the
  // points are 100 + 200.
  pickDie(3);
  EXPECT_EQ(game.turnPoints, 300);
  EXPECT_EQ(game.keptSlot, 5);
  EXPECT_TRUE(imageIsAt(screen(), keptSlotX(1), keptSlotY(1), images.faceImage[1]));
  for (int slot = 2; slot <= 4; ++slot) {
    EXPECT_TRUE(imageIsAt(screen(), keptSlotX(slot), keptSlotY(slot), images.faceImage[2])) << "slot " << slot;
  }
}

TEST_F(PickSequenceTest, NonScoringPickAfterAScoringOneKeepsPhaseFour) {
  throwFaces({1, 2, 3, 4, 6, 6});
  pickDie(1);
  // The lone 2 takes nothing, but the 1 already kept still gives the right to roll, so the phase
  // must not fall back.
  pickDie(2);
  EXPECT_EQ(game.turnPhase, kPhaseMayRoll);
  EXPECT_EQ(game.turnPoints, 100);
}

// A pick of an empty place, or of position 0, changes nothing at all: no
// variable, not the phase, not a pixel.
struct EmptyPickCase {
  const char* name;
  std::array<int, 6> dice;
  // How many of `dice` are thrown, from the front; with 2, only the 1 and the 5 are rolled and
  // place 4 stays empty.
  int diceLeft;
  int position;
};
void PrintTo(const EmptyPickCase& c, std::ostream* os) { *os << c.name; }
constexpr EmptyPickCase emptyPickCases[] = {
    {"positionZero", {1, 2, 3, 4, 6, 6}, 6, 0},
    {"placeAboveTheThrow", {1, 5, 0, 0, 0, 0}, 2, 4},
    {"afterAStraight", {6, 5, 4, 3, 2, 1}, 6, 2},
};

class EmptyPickTest : public RulesTest, public ::testing::WithParamInterface<EmptyPickCase> {};

TEST_P(EmptyPickTest, ChangesNothing) {
  const EmptyPickCase& c = GetParam();
  game.diceLeft = static_cast<std::int16_t>(c.diceLeft);
  // Dice left and dice kept make up six: with 2 left, four slots are filled and the next is 5.
  game.keptSlot = static_cast<std::int16_t>(7 - c.diceLeft);
  for (int i = 0; i < c.diceLeft; ++i) queueFaces({c.dice[i]});
  game.turnPhase = kPhaseRolled;
  rollDice();
  // Taken after the throw, so that what the throw itself changes, such as a straight being played
  // out, does not count against the pick.
  const GameState stateBefore = game;
  const std::vector<std::uint8_t> screenBefore = screen().raster();

  pickDie(c.position);

  EXPECT_EQ(game.turnPhase, stateBefore.turnPhase);
  EXPECT_EQ(game.turnPoints, stateBefore.turnPoints);
  EXPECT_EQ(game.diceLeft, stateBefore.diceLeft);
  EXPECT_EQ(game.keptSlot, stateBefore.keptSlot);
  EXPECT_EQ(game.pickScored, stateBefore.pickScored);
  EXPECT_EQ(game.dice, stateBefore.dice);
  // Compared inside EXPECT_TRUE so that a mismatch prints the short message and not every byte of
  // the raster.
  EXPECT_TRUE(screen().raster() == screenBefore) << "the screen changed";
}

INSTANTIATE_TEST_SUITE_P(Pick, EmptyPickTest, ::testing::ValuesIn(emptyPickCases),
                         [](const auto& instance) { return std::string(instance.param.name); });

TEST_F(PickSequenceTest, TurnPointsSaturateAt32767) {
  game.turnPoints = 30000;  // a long run of hot dice before this throw
  throwFaces({1, 1, 1, 1, 1, 1});
  // Six 1s are worth 8000, and 30000 + 8000 = 38000 does not fit in 16 signed bits, so the sum has
  // to stop at the largest value that does.
  pickDie(1);
  EXPECT_EQ(game.turnPoints, 32767);
}

TEST_F(PickSequenceTest, DieScoresNamesExactlyTheDiceAPickTakes) {
  throwFaces({2, 2, 2, 3, 5, 6});
  std::vector<bool> scores;
  // Starting at place 0 makes the vector's index equal the place, and checks that place 0 never
  // scores. The 2s score as a set, the 5 alone, and the 3 and the 6 not at all.
  for (int place = 0; place <= 6; ++place) scores.push_back(dieScores(place));
  EXPECT_EQ(scores, (std::vector<bool>{false, true, true, true, false, true, false}));
  EXPECT_EQ(countFace(2), 3);
  EXPECT_EQ(countFace(4), 0);
}

}  // namespace
}  // namespace brax::testing
