// A whole program run by the real binary in the script host: a game of three
// players to its end, with the final round, the ranking, the winner banner,
// play again, a declined and a confirmed QUIT, and the closing screen.

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/output/png_file.h"
#include "support/binary_run.h"
#include "support/temp_folder.h"

namespace brax::testing {
namespace {

class WholeGameTest : public ::testing::Test {
 protected:
  // The run is made once; every test looks at one of its checkpoints.
  static void SetUpTestSuite() {
    folder = std::make_unique<TempFolder>();
    outcome = runBrax(*folder, {"--script", std::string(BRAX_SOURCE_DIR) + "/tests/e2e/whole_game.brax"});
  }
  static void TearDownTestSuite() { folder.reset(); }

  static nlohmann::json state(const std::string& name) {
    std::ifstream in(*folder / name);
    if (!in) {
      ADD_FAILURE() << "no " << name << "; the run said: " << log();
      return nlohmann::json::object();
    }
    return nlohmann::json::parse(in);
  }
  static std::string log() { return outcome.out + outcome.err; }
  // Names of records 1..count, in record order.
  static std::vector<std::string> names(const nlohmann::json& s, int count) {
    std::vector<std::string> result;
    for (int i = 0; i < count; ++i) result.push_back(s["players"][i]["name"]);
    return result;
  }
  static std::vector<int> scores(const nlohmann::json& s, int count) {
    std::vector<int> result;
    for (int i = 0; i < count; ++i) result.push_back(s["players"][i]["score"]);
    return result;
  }
  static std::vector<int> finished(const nlohmann::json& s) {
    std::vector<int> result;
    for (const auto& record : s["players"]) result.push_back(record["finished"]);
    return result;
  }
  // Text row (1-based) of the screen as the dump read it back, one byte per
  // cell: the UTF-8 of characters beyond ASCII (the frames) reads as '?'.
  static std::string row(const nlohmann::json& s, int number) {
    const std::string utf8 = s["text"][static_cast<std::size_t>(number - 1)];
    std::string cells;
    for (unsigned char c : utf8) {
      if (c < 0x80) cells += static_cast<char>(c);
      else if (c >= 0xC0) cells += '?';  // a lead byte starts one character; continuation bytes add none
    }
    return cells;
  }

  static std::unique_ptr<TempFolder> folder;
  static BinaryOutcome outcome;
};

std::unique_ptr<TempFolder> WholeGameTest::folder;
BinaryOutcome WholeGameTest::outcome;

TEST_F(WholeGameTest, TheRunEndsInTheClosingScreenWithExitZero) {
  EXPECT_EQ(outcome.exitCode, 0) << log();
  const nlohmann::json closing = state("closing.json");
  EXPECT_EQ(closing["screenMode"], "text");
  EXPECT_EQ(closing["textRows"], 25);
  EXPECT_NE(row(closing, 2).find("THANKS FOR PLAYING BRAX!"), std::string::npos);
  EXPECT_EQ(closing["programEnded"], false);
}

TEST_F(WholeGameTest, TheFirstRoundScores500And700And500InPlayingOrder) {
  const nlohmann::json s = state("round1.json");
  EXPECT_EQ(s["playerCount"], 3);
  EXPECT_EQ(names(s, 3), (std::vector<std::string>{"ANN     ", "BOB     ", "CY      "}));
  EXPECT_EQ(scores(s, 3), (std::vector<int>{500, 700, 500}));
  EXPECT_EQ(s["turnPhase"], 0);
}

TEST_F(WholeGameTest, ReachingTenThousandStartsTheFinalRound) {
  const nlohmann::json s = state("final_round.json");
  EXPECT_EQ(scores(s, 3), (std::vector<int>{500, 16700, 500}));
  EXPECT_EQ(finished(s), (std::vector<int>{0, 1, 0, 0, 0, 0}));
  // The turn has passed to CY, who still plays.
  EXPECT_EQ(s["turnPhase"], 0);
}

TEST_F(WholeGameTest, TheGameEndsWithTheStableRankingAndTheWinnerBanner) {
  const nlohmann::json s = state("winner.json");
  EXPECT_EQ(names(s, 3), (std::vector<std::string>{"BOB     ", "ANN     ", "CY      "}));
  EXPECT_EQ(scores(s, 3), (std::vector<int>{16700, 500, 500}));
  EXPECT_EQ(finished(s), (std::vector<int>{0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(row(s, 7).substr(51, 27), "BOB" + std::string(8, ' ') + "16700" + std::string(3, ' ') + "WINNER! ");
  // BOB's longer score stood in row 12 before the ranking; none of it is left.
  EXPECT_EQ(row(s, 12).substr(51, 27), "ANN" + std::string(8, ' ') + "500" + std::string(13, ' '));
  EXPECT_EQ(row(s, 32).substr(18, 18), "BOB is victorious!");
  EXPECT_EQ(row(s, 34).substr(22, 11), "Play again?");
  EXPECT_EQ(s["mouse"]["limits"], (nlohmann::json{111, 328, 239, 320}));
  EXPECT_EQ(s["mouse"]["visibility"], 0);

  IndexedImage shot;
  std::string error;
  ASSERT_TRUE(readIndexedPng(*folder / "winner.png", shot, error)) << error;
  ASSERT_EQ(shot.width, 640);
  ASSERT_EQ(shot.height, 350);
  const auto at = [&shot](int x, int y) { return shot.indices[static_cast<std::size_t>(y * 640 + x)]; };
  EXPECT_EQ(at(105, 325), 8);  // the dialog's shadow
  EXPECT_EQ(at(111, 239), 8);  // its outline
  EXPECT_EQ(at(115, 245), 0);  // its cleared inside
}

TEST_F(WholeGameTest, PlayingAgainKeepsTheNamesAndThrowsForANewOrder) {
  const nlohmann::json s = state("second_game.json");
  EXPECT_EQ(s["screenMode"], "graphics");
  EXPECT_EQ(names(s, 3), (std::vector<std::string>{"CY      ", "BOB     ", "ANN     "}));
  EXPECT_EQ(scores(s, 6), (std::vector<int>{0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(row(s, 7).substr(51, 8), "CY      ");
}

TEST_F(WholeGameTest, NoToQuitRemovesTheDialogAndTheGameGoesOn) {
  const nlohmann::json s = state("quit_declined.json");
  EXPECT_EQ(s["screenMode"], "graphics");
  EXPECT_EQ(s["mouse"]["limits"], (nlohmann::json{0, 639, 0, 349}));
  EXPECT_EQ(s["mouse"]["visibility"], 0);
  EXPECT_EQ(s["foreground"], 8);
  EXPECT_EQ(s["turnPhase"], 0);
  EXPECT_EQ(row(s, 32).find("QUIT"), std::string::npos);
}

TEST_F(WholeGameTest, ShotsOfTheSetupAndTheBoardAreTaken) {
  for (const std::string name : {"setup.png", "board.png", "closing.png"}) {
    IndexedImage shot;
    std::string error;
    EXPECT_TRUE(readIndexedPng(*folder / name, shot, error)) << name << ": " << error;
  }
}

}  // namespace
}  // namespace brax::testing
