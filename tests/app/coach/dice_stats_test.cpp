#include "app/coach/dice_stats.h"

#include <gtest/gtest.h>

namespace brax::coach {
namespace {

// The tail at the chi-squared table's critical values for 5 degrees of freedom.
TEST(DiceStats, TailAtTheCriticalValuesOfFiveDegreesOfFreedom) {
  struct Case { double x, p; };
  const Case cases[] = {{0.0, 1.0}, {1.145476, 0.95}, {4.351460, 0.50}, {11.070498, 0.05}, {15.086272, 0.01}, {20.515006, 0.001}};
  for (const Case& c : cases) EXPECT_NEAR(chiSquaredTail5(c.x), c.p, 1e-6) << c.x;
}

TEST(DiceStats, CountsAgainstTheGamesOwnOdds) {
  FaceCount count;
  // 540 dice exactly as the game's odds give them: 100 of each of 1 to 5 and 40 sixes.
  for (int face = 1; face <= 6; ++face) count.add(std::vector<int>(face < 6 ? 100 : 40, face));
  count.add({0, 7});  // not faces: not counted
  EXPECT_EQ(count.dice, 540);
  EXPECT_NEAR(count.expected(6), 40.0, 1e-9);
  EXPECT_NEAR(count.chiSquared(), 0.0, 1e-9);
  EXPECT_TRUE(count.enoughDice());
  EXPECT_NE(faceCountSentence("The game's", count).find("p = 1: within chance"), std::string::npos)
      << faceCountSentence("The game's", count);
  // Fair dice's sixes, 90 in 540, are far outside the game's odds.
  FaceCount fair;
  for (int face = 1; face <= 6; ++face) fair.add(std::vector<int>(90, face));
  EXPECT_LT(fair.pValue(), kUnlikelyPValue);
  EXPECT_NE(faceCountSentence("X's", fair).find("more uneven than the game's dice give"), std::string::npos);
}

TEST(DiceStats, TooFewDiceForTheTestAreSaidSo) {
  FaceCount count;
  count.add({1, 2, 3, 4, 5, 6});
  EXPECT_FALSE(count.enoughDice());
  EXPECT_NE(faceCountSentence("ANN's", count).find("too few dice"), std::string::npos);
}

}  // namespace
}  // namespace brax::coach
