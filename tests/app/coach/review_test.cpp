#include "app/coach/review.h"

#include <gtest/gtest.h>

#include <cmath>

#include "app/coach/review_text.h"
#include "game/main_flow.h"
#include "platform/script/script_host.h"
#include "strategy/perfect_player.h"
#include "support/shared_table.h"

namespace brax::coach {
namespace {

std::vector<ObservedGame> watchScript(const std::string& path) {
  Script script;
  std::string error;
  EXPECT_TRUE(readScript(path, script, error)) << error;
  ScriptHost host(std::move(script), ScriptSettings{});
  GameWatcher watcher;
  {
    const ScopedPollWatch watch(watcher);
    EXPECT_EQ(host.run([] { runProgram(); }), 0) << host.failure();
  }
  return watcher.watch().games();
}

std::string plainMistake() { return std::string(BRAX_SOURCE_DIR) + "/tests/app/coach/plain_mistake.brax"; }

TEST(GameWatch, SeesEveryThrowAndDecisionOfThePlainMistake) {
  const std::vector<ObservedGame> games = watchScript(plainMistake());
  ASSERT_EQ(games.size(), 1u);
  using K = GameEvent::Kind;
  const std::vector<K> kinds = {K::turnStart, K::landed, K::accepted, K::turnStart, K::landed, K::thrown, K::bust, K::turnStart};
  ASSERT_EQ(games[0].events.size(), kinds.size());
  for (std::size_t i = 0; i < kinds.size(); ++i) EXPECT_EQ(games[0].events[i].kind, kinds[i]) << i;
  EXPECT_EQ(games[0].names, (std::vector<std::string>{"ANN", "BOB"}));
  EXPECT_EQ(games[0].events[1].faces, (std::vector<int>{1, 1, 3, 3, 3, 5}));
  EXPECT_EQ(games[0].events[2].situation.turnPoints, 550);
  EXPECT_EQ(games[0].events[6].faces, (std::vector<int>{2, 2, 3, 4, 6}));
  EXPECT_EQ(games[0].events[6].situation.turnPoints, 100);
  EXPECT_FALSE(games[0].finished);
}

// Accepting 550 with all six dice to throw again at 0 to 0: its cost comes
// from the exact table, 1 - V(0, 550) for the accept against the best throw.
TEST(Review, MarksThePlainMistakeWithItsCostFromTheExactTable) {
  const strategy::TwoPlayerTable& table = testing::sharedTwoPlayerTable();
  const GameReview review = reviewGame(watchScript(plainMistake()).at(0), table);
  EXPECT_EQ(review.measure, strategy::Measure::WinChanceExact);
  ASSERT_EQ(review.decisions.size(), 2u);
  const DecisionReview& mistake = review.decisions[0];
  EXPECT_EQ(mistake.player, 0);
  EXPECT_TRUE(mistake.made.accept);
  EXPECT_EQ(mistake.made.turnPoints, 550);
  EXPECT_NEAR(mistake.after, 1.0 - table.chance(0, 550), 1e-12);
  // The best is to take all six and throw them again; its value is the
  // hot-dice throw from 550 that the perfect player gives.
  strategy::Situation hot;
  hot.turnPoints = 550;
  hot.diceLeft = 0;
  hot.takenSinceThrow = true;
  strategy::PerfectPlayer player(table);
  const strategy::Advice afterPicks = player.advise(hot);
  EXPECT_FALSE(mistake.best.accept);
  EXPECT_EQ(mistake.best.diceToThrow, 6);
  EXPECT_NEAR(mistake.before, afterPicks.value, 1e-12);
  EXPECT_NEAR(mistake.lost, afterPicks.value - (1.0 - table.chance(0, 550)), 1e-12);
  EXPECT_GT(mistake.lost, kMistakeThreshold);
  EXPECT_TRUE(mistake.mistake);
  EXPECT_EQ(review.players[0].mistakes, 1);
  EXPECT_NEAR(review.players[0].lost, mistake.lost, 1e-12);
  // BOB's take of the 1 and throw of five dice is the best he can do.
  EXPECT_FALSE(review.decisions[1].mistake);
  EXPECT_NEAR(review.decisions[1].lost, 0.0, 1e-12);
  const std::string text = reviewText(review, 1);
  EXPECT_NE(text.find("MISTAKE ANN (ANN 0, BOB 0; turn 0, thrown 1 1 3 3 3 5): take the two 1s, the three 3s and the 5 and accept"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("best take the two 1s, the three 3s and the 5 and throw all six dice again"), std::string::npos) << text;
}

// With two players the chances add up: what ANN's chance moved over the
// game is her luck less her loss, less BOB's luck, plus his loss.
TEST(Review, TwoPlayersSkillAndLuckAddUpToTheChanceMoved) {
  const strategy::TwoPlayerTable& table = testing::sharedTwoPlayerTable();
  const GameReview review = reviewGame(watchScript(plainMistake()).at(0), table);
  ASSERT_FALSE(review.points.empty());
  // The table keeps 32-bit chances; a turn solved from them agrees to 1e-9.
  EXPECT_NEAR(review.points.front().chance[0], table.chance(0, 0), 1e-9);
  const double moved = review.points.back().chance[0] - review.points.front().chance[0];
  const PlayerReview& ann = review.players[0];
  const PlayerReview& bob = review.players[1];
  EXPECT_NEAR(moved, ann.luck - ann.lost - bob.luck + bob.lost, 1e-9);
  EXPECT_EQ(bob.busts, 1);
  EXPECT_EQ(review.faces.dice, 6 + 6 + 5);
  for (const ChancePoint& p : review.points) EXPECT_NEAR(p.chance[0] + p.chance[1], 1.0, 1e-12);
}

// The narrated game of three: busts, two straights, hot dice, the QUIT
// question, the final round and the winner shown under "Play again?".
TEST(Review, ThreePlayersAreApproximatedAndTheWholeGameIsFollowed) {
  const std::vector<ObservedGame> games = watchScript(std::string(BRAX_SOURCE_DIR) + "/tests/e2e/narrated_game.brax");
  ASSERT_EQ(games.size(), 1u);
  EXPECT_TRUE(games[0].finished);
  const GameReview review = reviewGame(games[0], testing::sharedTwoPlayerTable());
  EXPECT_EQ(review.measure, strategy::Measure::WinChanceApprox);
  EXPECT_EQ(review.skipped, 0);
  ASSERT_EQ(review.decisions.size(), 6u);
  // BOB's and CID's straights, accepted at 2500.
  for (std::size_t i : {1u, 2u}) {
    EXPECT_TRUE(review.decisions[i].made.accept) << i;
    EXPECT_EQ(review.decisions[i].made.turnPoints, 2500) << i;
  }
  struct Expected { int throws, busts, dice; };
  const Expected expected[] = {{4, 1, 6 + 5 + 6 + 6}, {3, 1, 6 + 6 + 3}, {2, 1, 6 + 6}};
  for (std::size_t seat = 0; seat < 3; ++seat) {
    EXPECT_EQ(review.players[seat].throws, expected[seat].throws) << seat;
    EXPECT_EQ(review.players[seat].busts, expected[seat].busts) << seat;
    EXPECT_EQ(review.players[seat].faces.dice, expected[seat].dice) << seat;
  }
  // Only the mover's chance is valued with more than two players.
  for (const ChancePoint& p : review.points) {
    for (std::size_t seat = 0; seat < 3; ++seat) EXPECT_EQ(std::isnan(p.chance[seat]), static_cast<int>(seat) != p.mover);
  }
}

}  // namespace
}  // namespace brax::coach
