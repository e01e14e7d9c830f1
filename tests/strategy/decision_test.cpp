/*
 * Checks how a Situation is read before a strategy decides: which stage it is in, when an accept
 * counts, which choices are open, and which situations are rejected as impossible. Situations come
 * from the shared helpers, which derive the final round from the scores, and single fields are
 * then changed to reach the case wanted. A change made after the helper has run does not update
 * the final round, and one case relies on that.
 */
#include "strategy/decision.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "strategy/situations.h"

namespace brax::strategy {
namespace {

using situations::twoPlayers;

// The stage comes from the column together with takenSinceThrow and the turn's points. A 0 in the
// column is a die already taken, so the second column is the first one after its 1 was picked.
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
  // An accept needs 500 in the turn while the score is 0; after that 50 is enough. In the final
  // round the sum must be higher than the other score: 9000 + 1250 = 10250 only ties, 9000 + 1300
  // = 10300 wins. 32000 + 2000 is cut to 32767 and so ties as well.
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
  // Picks are positions in the column counted from 1, not faces: {1, 2} takes both 1s, which stand
  // in the first two places.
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
  // The order is fixed: throw five dice, accept 100, take position 2 and throw four, take it and
  // accept 200. The indices below depend on it.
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

struct ProblemCase {
  const char* what;
  Situation situation;
  const char* problem;  // a word of the reason, or empty for none
};

// The defaults describe a fresh throw, with nothing taken and no points yet. The score of 600 is
// past the entry mark.
Situation thrown(Column shown, int diceLeft, int turnPoints = 0, bool taken = false) {
  return situations::withColumn(600, shown, diceLeft, turnPoints, taken);
}

TEST(Decision, SituationsTheGameCannotShowAreNamed) {
  Situation sevenPlayers = twoPlayers(0, 0);
  sevenPlayers.playerCount = 7;
  Situation oddScore = twoPlayers(75, 0);
  Situation finishedUnsaid = twoPlayers(0, 0);
  // Set after twoPlayers has worked out the final round, so the score says finished while the
  // final round is still unset. Passing 10050 to the helper would not give this contradiction.
  finishedUnsaid.scores[1] = 10050;
  Situation moverFinished = twoPlayers(10050, 0);
  const ProblemCase cases[] = {
      {"turn start", twoPlayers(0, 0), ""},
      {"a throw", thrown({1, 2, 2, 3, 4, 6}, 6), ""},
      {"after a take", thrown({0, 2, 2, 3, 4, 6}, 5, 100, true), ""},
      {"hot dice", thrown({}, 0, 600, true), ""},
      {"a straight", thrown({}, 6, 2500), ""},
      {"seven players", sevenPlayers, "player count"},
      {"a score off the steps", oddScore, "score"},
      {"a finished player without the final round", finishedUnsaid, "final round"},
      {"the mover finished", moverFinished, "finished"},
      {"more dice shown than left", thrown({1, 2, 2, 3, 4, 6}, 5), "column"},
      {"a face of 7", thrown({1, 2, 2, 3, 4, 7}, 6), "face"},
      {"a bust on show", thrown({2, 2, 3, 3, 4, 6}, 6), "bust"},
      {"a take without points", thrown({0, 2, 2, 3, 4, 6}, 5, 0, true), "no points"},
  };
  for (const ProblemCase& c : cases) {
    const std::string problem = situationProblem(c.situation);
    if (c.problem[0] == '\0') {
      EXPECT_EQ(problem, "") << c.what;
    } else {
      // Just a part of the reason is compared, so its wording may change as long as the key word
      // stays. requireValid must refuse the same situations by throwing.
      EXPECT_NE(problem.find(c.problem), std::string::npos) << c.what << ": " << problem;
      EXPECT_THROW(requireValid(c.situation), std::invalid_argument) << c.what;
    }
  }
}

}  // namespace
}  // namespace brax::strategy
