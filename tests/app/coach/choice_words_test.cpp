/*
 * Pins the coach's wording by comparing exact strings: whole phrases for a choice of dice, then
 * the small formatters for chances, points and capitals.
 */
#include "app/coach/choice_words.h"

#include <gtest/gtest.h>

namespace brax::coach {
namespace {

TEST(ChoiceWords, SaysWhichDiceAreTakenAndWhatFollows) {
  struct Case {
    strategy::Column shown;
    int diceLeft;
    int turnPoints;
    std::vector<int> picks;
    bool accept;
    int diceToThrow;
    const char* words;
  };
  // Picks are positions in shown counted from 1, and zeros fill its empty places: {3} on 2 3 5
  // takes the 5. The two rows with neither picks nor an accept differ in turn points: 2500 gives
  // "again", 0 does not.
  const Case cases[] = {
      {{1, 1, 3, 3, 3, 5}, 6, 550, {1}, false, 5, "take the 1 and throw five dice"},
      {{1, 1, 3, 3, 3, 5}, 6, 550, {1, 2, 3, 6}, true, 0, "take the two 1s, the three 3s and the 5 and accept"},
      {{1, 1, 3, 3, 3, 5}, 6, 550, {1, 2, 3, 6}, false, 6, "take the two 1s, the three 3s and the 5 and throw all six dice again"},
      {{2, 3, 5, 0, 0, 0}, 3, 600, {3}, false, 2, "take the 5 and throw two dice"},
      {{4, 5, 0, 0, 0, 0}, 2, 600, {2}, false, 1, "take the 5 and throw one die"},
      {{0, 0, 0, 0, 0, 0}, 6, 2500, {}, false, 6, "throw all six dice again"},
      {{0, 0, 0, 0, 0, 0}, 6, 0, {}, false, 6, "throw six dice"},
      {{2, 3, 0, 0, 0, 0}, 2, 700, {}, true, 0, "accept"},
  };
  for (const Case& c : cases) {
    strategy::Situation s;
    s.shown = c.shown;
    s.diceLeft = c.diceLeft;
    strategy::Choice choice;
    choice.picks = c.picks;
    choice.accept = c.accept;
    choice.turnPoints = c.turnPoints;
    choice.diceToThrow = c.diceToThrow;
    EXPECT_EQ(choiceWords(s, choice), c.words);
  }
}

TEST(ChoiceWords, ChancesAsPeopleReadThem) {
  EXPECT_EQ(percent(0.61234), "61.2 %");
  EXPECT_EQ(percent(1.0), "100.0 %");
  EXPECT_EQ(signedPoints(0.0341), "+3.4");
  // -0.02 rounds to zero, which must show a plus and not "-0.0".
  EXPECT_EQ(signedPoints(-0.0002), "+0.0");
  EXPECT_EQ(signedPoints(-0.052), "-5.2");
  EXPECT_EQ(capitalised("take the 1"), "Take the 1");
}

}  // namespace
}  // namespace brax::coach
