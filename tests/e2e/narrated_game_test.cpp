// The narrator's lines of scripted games with chosen dice, written by the
// real binary with --narrate, against the transcripts kept beside the
// scripts: a whole game of three (narrated_game) and a short one played
// mostly with the mouse (narrated_clicks).

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "support/temp_folder.h"

namespace brax::testing {
namespace {

std::vector<std::string> readLines(const std::string& path) {
  std::ifstream in(path);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

/// Runs tests/e2e/NAME.brax with --narrate and compares the lines with NAME.txt.
void expectTranscript(const std::string& name) {
  TempFolder folder;
  const std::string command = "cd '" + folder.path() + "' && '" + BRAX_BINARY + "' --script '" + BRAX_SOURCE_DIR +
                              "/tests/e2e/" + name + ".brax' --narrate said.txt > run.log 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0) << name;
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
  const std::string command = "cd '" + folder.path() + "' && '" + BRAX_BINARY + "' --script '" + BRAX_SOURCE_DIR +
                              "/tests/e2e/narrated_game.brax' --narrate no/such/folder/said.txt 2> run.log";
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1);
  const std::vector<std::string> log = readLines(folder / "run.log");
  ASSERT_EQ(log.size(), 1u);
  EXPECT_NE(log[0].find("no/such/folder/said.txt"), std::string::npos) << log[0];
}

}  // namespace
}  // namespace brax::testing
