// The narrator's lines of scripted games with chosen dice, written by the
// real binary with --narrate, against the transcripts kept beside the
// scripts: a whole game of three (narrated_game) and a short one played
// mostly with the mouse (narrated_clicks).

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "support/binary_run.h"
#include "support/temp_folder.h"

namespace brax::testing {
namespace {

std::vector<std::string> readLines(const std::string& path) {
  std::ifstream in(path);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::string scriptPath(const std::string& name) {
  return std::string(BRAX_SOURCE_DIR) + "/tests/e2e/" + name + ".brax";
}

/// Runs tests/e2e/NAME.brax with --narrate and compares the lines with NAME.txt.
void expectTranscript(const std::string& name) {
  TempFolder folder;
  const BinaryOutcome run = runBrax(folder, {"--script", scriptPath(name), "--narrate", "said.txt"});
  ASSERT_EQ(run.exitCode, 0) << name << ": " << run.err;
  const std::vector<std::string> said = readLines(folder / "said.txt");
  const std::vector<std::string> transcript =
      readLines(std::string(BRAX_SOURCE_DIR) + "/tests/e2e/" + name + ".txt");
  ASSERT_FALSE(transcript.empty()) << name;

  // Each line is "SECONDS.MMM text", the times never going back.
  const std::regex timed(R"(^(\d+\.\d{3}) (.+)$)");
  std::vector<std::string> texts;
  double previous = 0;
  for (const std::string& line : said) {
    std::smatch match;
    ASSERT_TRUE(std::regex_match(line, match, timed)) << name << ": " << line;
    const double seconds = std::stod(match[1]);
    EXPECT_GE(seconds, previous) << name << ": " << line;
    previous = seconds;
    texts.push_back(match[2]);
  }
  for (std::size_t i = 0; i < std::max(texts.size(), transcript.size()); ++i) {
    ASSERT_EQ(i < texts.size() ? texts[i] : "(nothing)", i < transcript.size() ? transcript[i] : "(nothing)")
        << name << ", line " << i + 1;
  }
}

TEST(NarratedGameTest, TheLinesAreTheTranscriptInTimeOrder) {
  for (const char* name : {"narrated_game", "narrated_clicks"}) expectTranscript(name);
}

TEST(NarratedGameTest, AFileThatCannotBeWrittenIsNamedAndFailsTheRun) {
  TempFolder folder;
  const BinaryOutcome run =
      runBrax(folder, {"--script", scriptPath("narrated_game"), "--narrate", "no/such/folder/said.txt"});
  EXPECT_EQ(run.exitCode, 1);
  ASSERT_EQ(lineCount(run.err), 1u) << run.err;
  EXPECT_NE(run.err.find("no/such/folder/said.txt"), std::string::npos) << run.err;
}

}  // namespace
}  // namespace brax::testing
