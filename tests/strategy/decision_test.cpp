#include "strategy/decision.h"

#include <gtest/gtest.h>

namespace brax::strategy {
namespace {

Situation twoPlayers(int mover, int other) {
  Situation s;
  s.playerCount = 2;
  s.scores = {mover, other};
  return finalRoundFromScores(s);
}

TEST(Decision, StageFollowsWhatTheBoardShows) {
  Situation s = twoPlayers(0, 0);
  EXPECT_EQ(stageOf(s), Stage::TurnStart);
  s.shown = {1, 2, 2, 3, 4, 6};
  EXPECT_EQ(stageOf(s), Stage::MustTake);
  s.shown = {0, 2, 2, 3, 4, 6};
  s.takenSinceThrow = true;
  s.turnPoints = 100;
  s.diceLeft = 5;
  EXPECT_EQ(stageOf(s), Stage::MayEnd);
  // A straight empties the column and leaves 2500 with nothing taken.
  Situation straight = twoPlayers(0, 0);
  straight.turnPoints = 2500;
  EXPECT_EQ(stageOf(straight), Stage::MayEnd);
}

struct AcceptCase {
  int score, other, turnPoints;
  bool allowed;
};

TEST(Decision, AcceptFollowsEntryAndFinalRound) {
  const AcceptCase cases[] = {
      {0, 0, 450, false}, {0, 0, 500, true}, {500, 0, 50, true},
      // The other player finished with 10250: equal is not enough.
      {9000, 10250, 1250, false}, {9000, 10250, 1300, true},
      // A score saturates at 32767, which no one can beat.
      {32000, 32767, 2000, false},
  };
  for (const AcceptCase& c : cases) {
    EXPECT_EQ(acceptAllowed(twoPlayers(c.score, c.other), c.turnPoints), c.allowed)
        << c.score << " with " << c.turnPoints << " against " << c.other;
  }
}

TEST(Decision, LegalChoicesOfEachStage) {
  Situation s = twoPlayers(0, 0);
  std::vector<Choice> choices = legalChoices(s);
  ASSERT_EQ(choices.size(), 1u);
  EXPECT_EQ(choices[0].firstAction(), (Action{Move::Throw, 0}));
  EXPECT_EQ(choices[0].diceToThrow, 6);

  // 1, 1, 2, 3, 4, 6 at 0:0: one 1 or both, then only a throw (entry not met).
  s.shown = {1, 1, 2, 3, 4, 6};
  choices = legalChoices(s);
  ASSERT_EQ(choices.size(), 2u);
  EXPECT_EQ(choices[0].picks, (std::vector<int>{1}));
  EXPECT_EQ(choices[0].diceToThrow, 5);
  EXPECT_EQ(choices[1].picks, (std::vector<int>{1, 2}));
  EXPECT_FALSE(choices[1].accept);

  // Entered at 600: after taking the first 1, stop, take the other, throw or accept each.
  s = twoPlayers(600, 0);
  s.shown = {0, 1, 2, 3, 4, 6};
  s.takenSinceThrow = true;
  s.turnPoints = 100;
  s.diceLeft = 5;
  choices = legalChoices(s);
  ASSERT_EQ(choices.size(), 4u);
  EXPECT_TRUE(choices[0].picks.empty());
  EXPECT_TRUE(choices[1].accept);
  EXPECT_EQ(choices[1].firstAction(), (Action{Move::Accept, 0}));
  EXPECT_EQ(choices[2].firstAction(), (Action{Move::Take, 2}));
  EXPECT_EQ(choices[2].diceToThrow, 4);
  EXPECT_EQ(choices[3].turnPoints, 200);

  // Hot dice: the next throw throws six.
  s.shown = {};
  s.diceLeft = 0;
  choices = legalChoices(s);
  ASSERT_EQ(choices.size(), 2u);
  EXPECT_EQ(choices[0].diceToThrow, 6);
}

}  // namespace
}  // namespace brax::strategy
