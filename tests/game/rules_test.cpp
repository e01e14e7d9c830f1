#include "game/rules.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace brax::testing {
namespace {

// The header's static_asserts hold single points of each rule; these tests
// hold the rules over their whole range.

// The face each unit gives changes exactly where the chances say it does:
// the units of face f are those in [(f - 1) / 5.4, f / 5.4), so the chances
// add up the interval's lengths, and a 6 takes what is left of [0, 1).
TEST(GameRules, FaceChancesAreTheLengthsOfTheFacesUnits) {
  double total = 0;
  for (int face = 1; face <= 6; ++face) {
    const double first = total;
    total += rules::faceChance(face);
    EXPECT_EQ(rules::faceOf(first), face) << "the first unit of face " << face;
    if (face < 6) {
      EXPECT_EQ(rules::faceOf(total - 1e-9), face) << "the last unit of face " << face;
    }
  }
  EXPECT_NEAR(total, 1.0, 1e-12);
  EXPECT_EQ(rules::faceOf(1.0 - 1e-12), 6);
  EXPECT_EQ(rules::faceChance(0), 0.0);
  EXPECT_EQ(rules::faceChance(7), 0.0);
}

// Taking a die sets aside dice exactly when it scores, and gives points
// exactly then: the predicate, the count taken and the points agree for
// every face and every count a throw of six can show.
TEST(GameRules, ScoringTakingAndPointsAgreeOverEveryFaceAndCount) {
  for (int face = 1; face <= 6; ++face) {
    for (int shown = 1; shown <= 6; ++shown) {
      const bool scores = rules::dieScores(face, shown);
      EXPECT_EQ(rules::takenBy(face, shown) > 0, scores) << face << " shown " << shown;
      EXPECT_EQ(rules::pointsOf(face, shown) > 0, scores) << face << " shown " << shown;
      if (shown >= rules::kSetSize) {
        EXPECT_EQ(rules::takenBy(face, shown), shown);
        EXPECT_EQ(rules::pointsOf(face, shown), rules::setPoints(face, shown));
      }
    }
  }
}

// Each die beyond three doubles the set: three 1s 1000, four 2000, up to six 8000.
TEST(GameRules, EveryDieBeyondThreeDoublesTheSet) {
  constexpr std::array<int, 7> kThreeOf = {0, 1000, 200, 300, 400, 500, 600};
  for (int face = 1; face <= 6; ++face) {
    for (int count = 3; count <= 6; ++count) {
      EXPECT_EQ(rules::setPoints(face, count), kThreeOf[static_cast<std::size_t>(face)] << (count - 3))
          << count << " dice of " << face;
    }
  }
}

struct ThrowCase {
  const char* name;
  std::vector<int> faces;  // as the rolling column holds them: 0 for an empty place
  bool scores;
  bool straight;
};
void PrintTo(const ThrowCase& c, std::ostream* os) { *os << c.name; }

class ThrowRules : public ::testing::TestWithParam<ThrowCase> {};

TEST_P(ThrowRules, BustAndStraightOfAWholeThrow) {
  const ThrowCase& c = GetParam();
  const rules::FaceCounts counts = rules::countFaces(c.faces);
  EXPECT_EQ(rules::throwScores(counts), c.scores);
  EXPECT_EQ(rules::isBust(counts), !c.scores);
  EXPECT_EQ(rules::isStraight(counts), c.straight);
}

const ThrowCase kThrowCases[] = {
    {"straight", {1, 2, 3, 4, 5, 6}, true, true},
    {"straightUnsorted", {6, 4, 2, 1, 3, 5}, true, true},
    {"fiveDiceOfAStraightAreNone", {0, 1, 2, 3, 4, 5}, true, false},
    {"twoToSixWithoutOneOrFive", {2, 3, 4, 6, 6, 2}, false, false},
    {"loneFive", {2, 3, 4, 5, 6, 6}, true, false},
    {"threeTwos", {2, 2, 2, 3, 4, 6}, true, false},
    {"pairsOnly", {2, 2, 3, 3, 4, 4}, false, false},
    {"oneDieBusting", {0, 0, 0, 0, 0, 4}, false, false},
    {"oneDieScoring", {0, 0, 0, 0, 0, 1}, true, false},
    {"emptyColumn", {0, 0, 0, 0, 0, 0}, false, false},
    // What lies outside 1..6 is no die: it neither scores nor fills a straight.
    {"outsideTheFacesIsNoDie", {7, -1, 2, 3, 4, 6}, false, false},
};
INSTANTIATE_TEST_SUITE_P(Throws, ThrowRules, ::testing::ValuesIn(kThrowCases));

// The entry mark, the finish and the final round's beat, at their bounds.
TEST(GameRules, EntryFinishAndBeatAtTheirBounds) {
  EXPECT_FALSE(rules::meetsEntry(0, rules::kEntryScore - 1));
  EXPECT_TRUE(rules::meetsEntry(0, rules::kEntryScore));
  EXPECT_TRUE(rules::meetsEntry(rules::kEntryScore, 0));  // a later accept may bank nothing new
  EXPECT_FALSE(rules::finishes(rules::kFinishingScore - 1));
  EXPECT_TRUE(rules::finishes(rules::kFinishingScore));
  EXPECT_FALSE(rules::beats(10200, 10200));  // equal to a finished score does not beat it
  EXPECT_TRUE(rules::beats(10250, 10200));
}

}  // namespace
}  // namespace brax::testing
