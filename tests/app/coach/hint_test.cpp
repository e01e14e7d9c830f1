#include "app/coach/hint.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>

#include "app/coach/choice_words.h"
#include "support/binary_run.h"
#include "support/shared_table.h"

namespace brax::coach {
namespace {

/// ANN's throw of 1 1 3 3 3 5 at 0 to 0 in a game of two.
strategy::Situation fixedSituation() {
  strategy::Situation s;
  s.shown = {1, 1, 3, 3, 3, 5};
  return s;
}

const strategy::Choice* choiceWith(const Hint& hint, int turnPoints, bool accept) {
  for (const strategy::Choice& c : hint.choices) {
    if (c.turnPoints == turnPoints && c.accept == accept) return &c;
  }
  return nullptr;
}

TEST(Hint, GivesTheExactChancesOfAFixedSituationFromTheTable) {
  const strategy::TwoPlayerTable& table = testing::sharedTwoPlayerTable();
  strategy::PerfectPlayer player(table);
  const Hint hint = makeHint(fixedSituation(), player);
  EXPECT_EQ(hint.measure, strategy::Measure::WinChanceExact);
  ASSERT_FALSE(hint.choices.empty());
  EXPECT_DOUBLE_EQ(hint.chance, hint.choices.front().value);
  // An accept of 550 hands BOB his turn at 0 to 550: exactly 1 - V(0, 550).
  const strategy::Choice* accept = choiceWith(hint, 550, true);
  ASSERT_NE(accept, nullptr);
  EXPECT_NEAR(accept->value, 1.0 - table.chance(0, 550), 1e-12);
  // Taking only the 1 and the 5 (150) cannot be accepted under the entry mark.
  EXPECT_EQ(choiceWith(hint, 150, true), nullptr);
  EXPECT_EQ(hint.sentence,
            "Take the two 1s, the three 3s and the 5 and throw all six dice again: " + percent(hint.chance) +
                " to win; the best accept (take the two 1s, the three 3s and the 5 and accept) gives " +
                percent(accept->value) + ".");
  EXPECT_EQ(hint.bustDice, 6);
  EXPECT_EQ(hint.bustSentence, "A throw of six dice busts 1.8 % of the time with these dice.");
  EXPECT_EQ(alternativeLines(hint).size(), hint.choices.size() - 1);
}

TEST(Hint, ThreePlayersAreLabelledAsTheApproximation) {
  strategy::PerfectPlayer player(testing::sharedTwoPlayerTable());
  strategy::Situation s = fixedSituation();
  s.playerCount = 3;
  const Hint hint = makeHint(s, player);
  EXPECT_EQ(hint.measure, strategy::Measure::WinChanceApprox);
  EXPECT_NE(hint.sentence.find("about "), std::string::npos) << hint.sentence;
  EXPECT_NE(hint.sentence.find("(approximated for three or more players)."), std::string::npos) << hint.sentence;
}

// The script host's `hint FILE` writes the same exact chances as JSON; a
// computer seat's turn and a screen with no turn get null.
TEST(Hint, TheScriptHostWritesItAsJson) {
  testing::TempFolder folder;
  std::ofstream(folder.path() + "/hint.brax") << "key x\ntype 2\ntype ANN\nkey Enter\ntype BOB\nkey Enter\n"
                                                 "hint none.json\n"
                                                 "random 0.98 0.46\nkey Space\nkey Space\nkey Space\nkey Space\n"
                                                 "random 0.09 0.09 0.46 0.46 0.46 0.83\nkey r\nhint hint.json\n";
  const strategy::TwoPlayerTable& table = testing::sharedTwoPlayerTable();
  const std::string environment = "XDG_CACHE_HOME=" + testing::shellQuoted(testing::sharedCacheFolder());
  const testing::BinaryOutcome run = testing::runBrax(folder, {"--script", "hint.brax"}, environment);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(testing::fileText(folder.path() + "/none.json"), "null\n");
  const nlohmann::json hint = nlohmann::json::parse(testing::fileText(folder.path() + "/hint.json"));
  EXPECT_TRUE(hint["exact"].get<bool>());
  EXPECT_EQ(hint["shown"], (std::vector<int>{1, 1, 3, 3, 3, 5}));
  strategy::PerfectPlayer player(table);
  const Hint expected = makeHint(fixedSituation(), player);
  // The binary reads the table as the cache keeps it, at 32 bits (steps of
  // 2^-32); this process may hold the one it solved itself.
  constexpr double kCachedTableStep = 1e-9;
  EXPECT_NEAR(hint["chance"].get<double>(), expected.chance, kCachedTableStep);
  EXPECT_EQ(hint["sentence"], expected.sentence);
  bool acceptSeen = false;
  for (const nlohmann::json& choice : hint["choices"]) {
    if (choice["accept"].get<bool>() && choice["turnPoints"] == 550) {
      acceptSeen = true;
      EXPECT_NEAR(choice["chance"].get<double>(), 1.0 - table.chance(0, 550), kCachedTableStep);
    }
  }
  EXPECT_TRUE(acceptSeen);
}

// The window's and the script host's coach: a person's turn gets the hint,
// a computer seat's turn and a screen without a turn get none.
TEST(Hint, TheCoachAnswersForAPersonsTurnOnly) {
  ScreenView view;
  view.screen = Screen::board;
  view.scores = {{"ANN", 0}, {"CPUCALM", 0}};
  view.turnPlayer = 1;
  view.rolling = {1, 1, 3, 3, 3, 5};
  const auto table = []() -> const strategy::TwoPlayerTable& { return testing::sharedTwoPlayerTable(); };
  Coach coach(table, [](const std::string& name) { return name == "CPUCALM"; });
  strategy::PerfectPlayer player(testing::sharedTwoPlayerTable());
  EXPECT_EQ(coach.answer(view), hintLine(makeHint(fixedSituation(), player)));
  EXPECT_EQ(coach.answerText(view).find(coach.answer(view) + "\n  or "), 0u);
  view.turnPlayer = 2;
  EXPECT_FALSE(coach.hint(view));
  EXPECT_EQ(coach.answer(view), "No hint: it is not a person's turn to decide.");
  EXPECT_EQ(coach.answerJson(view), "null");
  view.screen = Screen::title;
  view.turnPlayer = 1;
  EXPECT_FALSE(coach.hint(view));
}

}  // namespace
}  // namespace brax::coach
