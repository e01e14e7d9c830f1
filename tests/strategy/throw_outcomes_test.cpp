/*
 * Checks the chance tables for throws of one to six dice, and the takes those throws and a column
 * offer. The grouped outcomes are tested twice: their chances must add up to one, and they must
 * match groups rebuilt here from every ordered throw. The remaining tests compare takes with
 * hand-worked lists, where order matters as well as content.
 */
#include "strategy/throw_outcomes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <vector>

#include "ordered_throws.h"
#include "strategy/column_takes.h"

namespace brax::strategy {
namespace {

TEST(ThrowOutcomes, MultisetsAndChancesAddUp) {
  // Indexed by number of dice, so entry 0 is only a filler. Two dice give 6 doubles and 15 mixed
  // pairs, hence 21.
  const int expectedMultisets[] = {0, 6, 21, 56, 126, 252, 462};
  for (int n = 1; n <= 6; ++n) {
    const ThrowOutcomes& outcomes = throwOutcomes(n);
    EXPECT_EQ(outcomes.multisets, expectedMultisets[n]);
    double total = outcomes.bustChance;
    for (const OutcomeGroup& group : outcomes.groups) total += group.chance;
    EXPECT_NEAR(total, 1.0, 1e-12) << n << " dice";
  }
}

TEST(ThrowOutcomes, OneDieBustsUnlessItShowsOneOrFive) {
  // A face is 1 + floor(u * 5.4), so 1 and 5 each have chance 1/5.4 and one die busts about 0.63
  // of the time.
  EXPECT_NEAR(bustChance(1), 1.0 - 2.0 / 5.4, 1e-15);
}

TEST(ThrowOutcomes, GroupsAgreeWithEveryOrderedThrow) {
  for (int n = 1; n <= 6; ++n) {
    double bust = 0;
    std::map<std::vector<std::pair<int, int>>, double> byTakes;
    for (const situations::OrderedThrow& t : situations::orderedThrows(n)) {
      if (t.takes.empty()) bust += t.chance;
      std::vector<std::pair<int, int>> key;
      for (const Take& take : t.takes) key.emplace_back(take.points, take.dice);
      // Throws offering the same takes in the same order share a key, so their chances add up to
      // one group's.
      if (!key.empty()) byTakes[key] += t.chance;
    }
    EXPECT_NEAR(throwOutcomes(n).bustChance, bust, 1e-13) << n << " dice";
    ASSERT_EQ(throwOutcomes(n).groups.size(), byTakes.size()) << n << " dice";
    for (const OutcomeGroup& group : throwOutcomes(n).groups) {
      std::vector<std::pair<int, int>> key;
      for (const Take& take : group.takes) key.emplace_back(take.points, take.dice);
      // An unknown key reads as 0 here, so a group the ordered throws never produced fails on its
      // chance.
      EXPECT_NEAR(group.chance, byTakes[key], 1e-13);
    }
  }
}

TEST(ThrowOutcomes, StraightGivesItsBonusWithSixDiceAgain) {
  const std::vector<Take> takes = takesOf(rules::countFaces(std::array{1, 2, 3, 4, 5, 6}));
  ASSERT_EQ(takes.size(), 1u);
  EXPECT_EQ(takes[0], (Take{2500, 6}));
  // No 1, no 5 and no three alike: nothing to take.
  EXPECT_TRUE(takesOf(rules::countFaces(std::array{2, 2, 3, 3, 4, 6})).empty());
}

// A 0 in the column is a place without a die. Picks are places counted from 1, and a set goes by
// its first die: the four 5s in {2, 3, 5, 5, 5, 5} are pick 3.
struct ColumnCase {
  Column column;
  std::vector<std::vector<int>> picks;  // every take, in the order columnTakes gives them
  std::vector<int> points;
};

TEST(ColumnTakes, EveryTakeAColumnAllows) {
  const ColumnCase cases[] = {
      // Two lone 1s: one or both, the topmost first.
      {{1, 1, 2, 3, 4, 6}, {{1}, {1, 2}}, {100, 200}},
      // Four 5s go together as a set.
      {{2, 3, 5, 5, 5, 5}, {{3}}, {1000}},
      // Two sets, each whole or not.
      {{3, 3, 3, 4, 4, 4}, {{4}, {1}, {1, 4}}, {400, 300, 700}},
      // A lone 1 and a lone 5 after two dice were taken from the column.
      {{0, 1, 0, 2, 5, 0}, {{5}, {2}, {2, 5}}, {50, 100, 150}},
      // Pairs of other faces score nothing.
      {{2, 2, 3, 3, 0, 0}, {}, {}},
  };
  for (const ColumnCase& c : cases) {
    const std::vector<ColumnTake> takes = columnTakes(c.column);
    // Stops before the loop indexes both lists; points must be as long as picks.
    ASSERT_EQ(takes.size(), c.picks.size());
    for (std::size_t i = 0; i < takes.size(); ++i) {
      EXPECT_EQ(takes[i].picks, c.picks[i]);
      EXPECT_EQ(takes[i].points, c.points[i]);
    }
  }
}

}  // namespace
}  // namespace brax::strategy
