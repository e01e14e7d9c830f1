#include "strategy/levels.h"

#include <gtest/gtest.h>

#include <random>

#include "strategy/simulation.h"
#include "strategy/situations.h"

namespace brax::strategy {
namespace {

Situation mayEnd(int score, int turnPoints, Column shown, int diceLeft) {
  return situations::withColumn(score, shown, diceLeft, turnPoints, true);
}

TEST(Levels, NamesAndRules) {
  for (const LevelInfo& info : kLevels) {
    EXPECT_TRUE(isSeatName(info.seatName)) << info.id;
    EXPECT_FALSE(info.rule.empty());
  }
  EXPECT_FALSE(isSeatName("CPU2"));
  EXPECT_FALSE(isSeatName("CPUTOOLONG"));
  EXPECT_FALSE(isSeatName("BOB"));
  EXPECT_EQ(makeLevel("clever", nullptr), nullptr);
  EXPECT_EQ(makeLevel("perfect", nullptr), nullptr);  // the perfect level needs its table
  EXPECT_NE(makeLevel("gentle", nullptr), nullptr);
}

TEST(Levels, GentleTakesEverythingThenAcceptsAt300) {
  GentlePlayer gentle;
  // Both lone dice first, one at a time, topmost first.
  EXPECT_EQ(gentle.decide(mayEnd(500, 100, {0, 2, 3, 5, 6, 0}, 4)), (Action{Move::Take, 4}));
  EXPECT_EQ(gentle.decide(mayEnd(500, 250, {0, 2, 3, 0, 6, 0}, 3)), (Action{Move::Throw, 0}));
  EXPECT_EQ(gentle.decide(mayEnd(500, 300, {0, 2, 3, 0, 6, 0}, 3)), (Action{Move::Accept, 0}));
  // Below the entry mark it throws on.
  EXPECT_EQ(gentle.decide(mayEnd(0, 450, {0, 2, 3, 0, 6, 0}, 3)), (Action{Move::Throw, 0}));
}

TEST(Levels, BoldNeverAcceptsBelow1000) {
  auto bold = makeLevel("bold", nullptr);
  auto steady = makeLevel("steady", nullptr);
  const Situation twoDice = mayEnd(500, 950, {0, 0, 0, 0, 2, 3}, 2);
  EXPECT_EQ(steady->decide(twoDice), (Action{Move::Accept, 0}));
  EXPECT_EQ(bold->decide(twoDice), (Action{Move::Throw, 0}));
  EXPECT_EQ(bold->decide(mayEnd(500, 1000, {0, 0, 0, 0, 2, 3}, 2)), (Action{Move::Accept, 0}));
}

TEST(Simulation, GamesEndByTheRules) {
  auto gentle = makeLevel("gentle", nullptr);
  auto bold = makeLevel("bold", nullptr);
  std::mt19937_64 random(7);
  for (int g = 0; g < 300; ++g) {
    const GameResult r = playGame({gentle.get(), bold.get()}, random, 2000);
    const int best = std::max(r.scores[0], r.scores[1]);
    EXPECT_EQ(r.scores[static_cast<std::size_t>(r.winner)], best);
    EXPECT_GE(best, 2000);
    for (int score : r.scores) EXPECT_TRUE(score == 0 || (score >= 500 && score % 50 == 0)) << score;
    // A player who finished second had to beat the first: no tie at the top.
    EXPECT_NE(r.scores[0], r.scores[1]);
  }
}

class ScriptedLevel : public Level {
 public:
  explicit ScriptedLevel(std::vector<Action> steps) : steps_(std::move(steps)) {}
  Action decide(const Situation&) override { return steps_.at(next_++); }

 private:
  std::vector<Action> steps_;
  std::size_t next_ = 0;
};

TEST(Simulation, IllegalStepsAreRefused) {
  std::mt19937_64 random(3);
  Situation s;
  // An accept at the start of a turn, and a take before any throw.
  ScriptedLevel accepter({{Move::Accept, 0}});
  EXPECT_THROW(playTurn(accepter, s, random), IllegalStep);
  ScriptedLevel taker({{Move::Take, 1}});
  EXPECT_THROW(playTurn(taker, s, random), IllegalStep);
  // Throwing twice without taking a die (this seed's first throw of six does not bust).
  ScriptedLevel thrower({{Move::Throw, 0}, {Move::Throw, 0}});
  EXPECT_THROW(playTurn(thrower, s, random), IllegalStep);

}

}  // namespace
}  // namespace brax::strategy
