#include "app/coach/review_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace brax::coach {
namespace {

struct Standing {
  const char* name;
  double lost;
  double luck;
};

GameReview reviewOf(const std::vector<Standing>& standings) {
  GameReview review;
  for (const Standing& s : standings) {
    PlayerReview player;
    player.name = s.name;
    player.lost = s.lost;
    player.luck = s.luck;
    review.players.push_back(player);
  }
  return review;
}

// The verdict names one player first only where the figures it shows differ:
// players whose figures read the same share the place, and when all of them
// do (a game with no decision and no throw yet) no one is put above another.
TEST(ReviewText, TheVerdictPutsNoOneAboveAnotherWhoseFigureReadsTheSame) {
  struct Case {
    std::vector<Standing> players;
    const char* verdict;
  };
  const Case cases[] = {
      {{{"ANN", 0.026, -0.064}, {"BOB", 0.004, 0.024}},
       "BOB played better, giving away 0.4 % of the chance to win, ANN 2.6 %; BOB was luckier, the dice giving "
       "+2.4 points in a hundred, ANN -6.4."},
      {{{"ANN", 0.0, 0.0}, {"BOB", 0.0, 0.0}},
       "ANN and BOB played as well as each other, each giving away 0.0 % of the chance to win; ANN and BOB were as "
       "lucky as each other, the dice giving each +0.0 points in a hundred."},
      // Apart only below the figures' last place: alike as the reader sees them.
      {{{"ANN", 0.0004, 0.0121}, {"BOB", 0.0003, 0.0119}},
       "ANN and BOB played as well as each other, each giving away 0.0 % of the chance to win; ANN and BOB were as "
       "lucky as each other, the dice giving each +1.2 points in a hundred."},
      {{{"ANN", 0.021, 0.05}, {"BOB", 0.005, -0.01}, {"CID", 0.005, 0.05}},
       "BOB and CID played better, each giving away 0.5 % of the chance to win, ANN 2.1 %; ANN and CID were "
       "luckier, the dice giving each +5.0 points in a hundred, BOB -1.0."},
      {{{"ANN", 0.01, 0.0}, {"BOB", 0.01, 0.0}, {"CID", 0.01, 0.02}},
       "ANN, BOB and CID played as well as each other, each giving away 1.0 % of the chance to win; CID was luckier, "
       "the dice giving +2.0 points in a hundred, ANN +0.0, BOB +0.0."},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(verdictSentence(reviewOf(c.players)), c.verdict);
  }
  EXPECT_EQ(verdictSentence(reviewOf({{"ANN", 0.0, 0.0}})), "");
}

}  // namespace
}  // namespace brax::coach
