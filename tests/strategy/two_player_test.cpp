#include "strategy/two_player.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "strategy/expected_points.h"
#include "strategy/final_turn.h"
#include "strategy/perfect_player.h"
#include "strategy/policy_cache.h"
#include "strategy/simulation.h"

namespace brax::strategy {
namespace {

// Shorter games, solved exactly in moments: the same rules with a smaller finishing score.
constexpr int kShortGame = 1000;
constexpr int kTinyGame = 600;

const TwoPlayerTable& shortTable() {
  static const TwoPlayerTable table = solveTwoPlayer(kShortGame, 4);
  return table;
}

TEST(TwoPlayer, ShortGameAgreesWithASimulation) {
  PolicyCache policies(shortTable());
  CachedPerfectPlayer first(policies), second(policies);
  std::mt19937_64 random(19);
  constexpr int kGames = 10000;
  int firstWins = 0;
  for (int g = 0; g < kGames; ++g) firstWins += playGame({&first, &second}, random, kShortGame).winner == 0 ? 1 : 0;
  const double exact = shortTable().chance(0, 0);
  const double share = static_cast<double>(firstWins) / kGames;
  const double error = std::sqrt(exact * (1 - exact) / kGames);
  EXPECT_NEAR(share, exact, 4 * error) << "exact " << exact;
}

TEST(TwoPlayer, CapChangesNothing) {
  SolveReport report;
  const TwoPlayerTable capped = solveTwoPlayer(kTinyGame, 4, &report);
  const TwoPlayerTable full = solveTwoPlayer(kTinyGame, 4, nullptr, false);
  // The proof's condition held at every cap, with its margin.
  EXPECT_LE(report.capCheckWorst, kCapMargin + 1e-9);
  for (std::size_t i = 0; i < full.values().size(); ++i) EXPECT_NEAR(capped.values()[i], full.values()[i], 1e-12) << i;
}

TEST(TwoPlayer, EveryTurnStartIsConsistentWithItsTurn) {
  // The chance of each pair is its turn's value when the other's chance is the table's.
  const TwoPlayerTable& table = shortTable();
  for (int a = 0; a < kShortGame; a += 150) {
    for (int b = 0; b < kShortGame; b += 100) {
      TurnTable turn;
      turn.solve(pairTurnEnds(table, a, b, table.chance(b, a)));
      EXPECT_NEAR(turn.throwValue(0, 6), table.chance(a, b), 1e-11) << a << ":" << b;
      EXPECT_GT(table.chance(a, b), 0.0);
      EXPECT_LT(table.chance(a, b), 1.0);
    }
  }
}

TEST(TwoPlayer, PerfectAdviceAtTurnStartIsTheTable) {
  const TwoPlayerTable& table = shortTable();
  PerfectPlayer perfect(table);
  Situation s;
  s.scores = {500, 850};
  const Advice advice = perfect.advise(s);
  EXPECT_EQ(advice.measure, Measure::WinChanceExact);
  EXPECT_NEAR(advice.value, table.chance(500, 850), 1e-12);
  EXPECT_EQ(advice.action, (Action{Move::Throw, 0}));
}

TEST(TwoPlayer, CachedPlayerChoosesAsThePerfectPlayer) {
  const TwoPlayerTable& table = shortTable();
  PolicyCache policies(table);
  CachedPerfectPlayer cached(policies);
  PerfectPlayer perfect(table);
  std::mt19937_64 random(5);
  int compared = 0;
  for (int i = 0; i < 600; ++i) {
    Situation s;
    s.scores = {static_cast<int>(random() % 20) * 50, static_cast<int>(random() % 20) * 50};
    s.mover = static_cast<int>(random() % 2);
    s.turnPoints = static_cast<int>(random() % 40) * 50;
    const int dice = 1 + static_cast<int>(random() % 6);
    for (int p = 0; p < dice; ++p) s.shown[static_cast<std::size_t>(p)] = 1 + static_cast<int>(random() % 6);
    std::sort(s.shown.begin(), s.shown.begin() + dice);
    s.diceLeft = dice;
    if (legalChoices(s).empty() || s.turnPoints == 0) continue;
    const Advice advice = perfect.advise(s);
    // Near ties may fall either way between the float policy and the exact values.
    if (advice.choices.size() > 1 && advice.choices[0].value - advice.choices[1].value < 1e-6) continue;
    EXPECT_EQ(cached.decide(s), advice.action) << i;
    ++compared;
  }
  EXPECT_GT(compared, 200);
}

TEST(FinalTurn, BeatChanceAgreesWithTheSolvedTurn) {
  // Two algorithms for the last turn: the gain table by need, and a turn solved for a target.
  for (const int need : {0, 50, 450, 1000, 2550, 6000}) {
    Situation s;
    s.scores = {4000, 4000 + need};
    s = finalRoundFromScores(s);
    s.finalRound = true;
    s.scoreToBeat = 4000 + need;
    const TurnTable turn = beatTable(s);
    EXPECT_NEAR(turn.throwValue(0, 6), beatChance(4000, 4000 + need), 1e-12) << need;
  }
  EXPECT_EQ(beatChance(20000, rules::kPointsLimit), 0.0);
  EXPECT_GT(beatChance(0, 30000), 0.0);
}

TEST(TwoPlayer, ThrowingOnBeatsAcceptingWithSixDiceAt550) {
  // At 0:0 with 550 and six dice to throw again, accepting costs chance.
  const TwoPlayerTable& table = shortTable();
  PerfectPlayer perfect(table);
  Situation s;
  s.turnPoints = 550;
  s.diceLeft = 0;
  s.takenSinceThrow = true;
  const Advice advice = perfect.advise(s);
  ASSERT_EQ(advice.choices.size(), 2u);
  EXPECT_EQ(advice.action, (Action{Move::Throw, 0}));
  EXPECT_TRUE(advice.choices[1].accept);
  EXPECT_LT(advice.choices[1].value, advice.choices[0].value);
}

}  // namespace
}  // namespace brax::strategy
