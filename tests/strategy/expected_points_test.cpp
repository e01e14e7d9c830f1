#include "strategy/expected_points.h"

#include <gtest/gtest.h>

#include <vector>

#include "ordered_throws.h"
#include "strategy/column_takes.h"
#include "strategy/throw_outcomes.h"

namespace brax::strategy {
namespace {

using situations::OrderedThrow;
using situations::orderedThrows;

// The value of throwing n dice from index k, straight from the ordered
// throws and the table's values of the states after each.
double throwByOrderedThrows(const TurnTable& table, const std::vector<OrderedThrow>& throws, int k, int n) {
  double value = 0;
  for (const OrderedThrow& t : throws) {
    double best = t.takes.empty() ? table.ends().bust : kRefused;
    for (const Take& take : t.takes) {
      best = std::max(best, table.best(addSteps(k, take.points / kPointStep), diceToThrowAfter(n - take.dice)));
    }
    value += t.chance * best;
  }
  return value;
}

TEST(ExpectedPoints, TableAgreesWithEveryOrderedThrow) {
  for (int n = 1; n <= 6; ++n) {
    const std::vector<OrderedThrow> throws = orderedThrows(n);
    for (int score : {0, 500}) {
      const TurnTable& table = expectedPointsTable(score);
      for (int k : {0, 2, 7, 30, 200}) {
        const double direct = throwByOrderedThrows(table, throws, k, n);
        EXPECT_NEAR(table.throwValue(k, n), direct, 1e-12 * direct) << score << " " << k << " " << n;
      }
    }
  }
}

TEST(ExpectedPoints, EntryMarkCostsPoints) {
  EXPECT_LT(expectedTurnPoints(0), expectedTurnPoints(500));
  EXPECT_GT(expectedTurnPoints(0), 400);
  // Below the entry mark no accept under 500 counts.
  EXPECT_EQ(expectedPointsTable(0).acceptValue(indexOfPoints(450)), kRefused);
}

TEST(ExpectedPoints, ThresholdsFallWithFewerDice) {
  int previous = 0;
  for (int n = 6; n >= 1; --n) {
    const int threshold = acceptThreshold(n);
    ASSERT_GT(threshold, 0) << n;
    const TurnTable& table = expectedPointsTable(500);
    // Below the threshold throwing is better at every step: a single crossing.
    for (int k = 1; pointsAtIndex(k) < threshold; ++k) EXPECT_FALSE(table.acceptBeatsThrow(k, n)) << n << " " << k;
    if (n < 6) {
      EXPECT_LE(threshold, previous);
    }
    previous = threshold;
  }
}

TEST(ExpectedPoints, PlayerTakesAndThrowsOnAtTheStart) {
  ExpectedPointsPlayer steady;
  Situation s;
  s.scores = {0, 0};
  s.shown = {1, 1, 2, 3, 4, 6};
  const Advice advice = steady.advise(s);
  EXPECT_EQ(advice.measure, Measure::ExpectedPoints);
  EXPECT_EQ(advice.action.move, Move::Take);
  EXPECT_DOUBLE_EQ(advice.value, advice.choices.front().value);
  for (const Choice& c : advice.choices) EXPECT_LE(c.value, advice.value);
  // With 500 banked, 2000 in the turn and two dice left, it accepts.
  s.scores = {500, 0};
  s.shown = {2, 3, 0, 0, 0, 0};
  s.takenSinceThrow = true;
  s.turnPoints = 2000;
  s.diceLeft = 2;
  EXPECT_EQ(steady.decide(s), (Action{Move::Accept, 0}));
}

TEST(ExpectedPoints, FinalRoundPlaysToBeatTheScore) {
  ExpectedPointsPlayer steady;
  Situation s;
  s.scores = {9000, 10250};
  s = finalRoundFromScores(s);
  s.shown = {0, 0, 0, 2, 3, 4};
  s.takenSinceThrow = true;
  s.turnPoints = 1250;
  s.diceLeft = 3;
  // 10250 only equals the score to beat: it must throw on.
  EXPECT_EQ(steady.decide(s), (Action{Move::Throw, 0}));
  s.turnPoints = 1300;
  EXPECT_EQ(steady.decide(s), (Action{Move::Accept, 0}));
  EXPECT_EQ(steady.advise(s).value, 1.0);
}

}  // namespace
}  // namespace brax::strategy
