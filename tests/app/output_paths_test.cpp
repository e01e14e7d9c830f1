// Outputs that would write over the script or over each other: which paths
// name one file, and the refusals of the real binary before anything runs.

#include "app/output_paths.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "support/binary_run.h"

namespace brax::testing {
namespace {

class OutputPathsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::ofstream(folder / "s.txt") << "key a\n";
    std::filesystem::create_directory(folder / "sub");
    std::filesystem::create_symlink("s.txt", folder / "link.txt");
    std::filesystem::create_hard_link(folder / "s.txt", folder / "hard.txt");
  }
  TempFolder folder;
};

TEST_F(OutputPathsTest, PathsNameOneFileThroughLinksAndFoldersOrNot) {
  struct Case { std::string a; std::string b; bool same; };
  const Case cases[] = {
      {"s.txt", "s.txt", true},
      {"s.txt", "./s.txt", true},
      {"s.txt", "sub/../s.txt", true},
      {"s.txt", "link.txt", true},        // a symbolic link to it
      {"s.txt", "hard.txt", true},        // a second name of the same file
      {"new.png", "./new.png", true},     // not there yet: the same name in the same folder
      {"new.png", "sub/../new.png", true},
      {"new.png", "other.png", false},
      {"new.png", "sub/new.png", false},
      {"s.txt", "new.png", false},
      {"/dev/null", "/dev/null", false},  // a device is written into, never replaced
      {"missing/a.png", "missing/a.png", false},  // cannot be written at all: that failure is reported later
  };
  const std::string here = std::filesystem::current_path();
  ASSERT_EQ(chdir(folder.path().c_str()), 0);
  for (const Case& c : cases) {
    EXPECT_EQ(sameOutputFile(c.a, c.b), c.same) << c.a << " and " << c.b;
    EXPECT_EQ(sameOutputFile(c.b, c.a), c.same) << c.b << " and " << c.a;
  }
  ASSERT_EQ(chdir(here.c_str()), 0);
}

TEST_F(OutputPathsTest, TheBinaryRefusesAnOutputOverTheScriptOrAnotherOutputBeforeRunning) {
  struct Case { std::string script; std::vector<std::string> options; std::string line; };
  const Case cases[] = {
      {"key a\n", {"--audio-out", "s.txt"}, "brax: --audio-out s.txt is the script itself"},
      {"key a\n", {"--audio-out", "link.txt"}, "brax: --audio-out link.txt is the script itself"},
      {"key a\n", {"--narrate", "./s.txt"}, "brax: --narrate ./s.txt is the script itself"},
      {"state before.json\nshot s.txt\n", {}, "brax: s.txt:2: shot s.txt is the script itself"},
      {"state before.json\nstate hard.txt\n", {}, "brax: s.txt:2: state hard.txt is the script itself"},
      {"state before.json\nshot roll.png\n", {"--audio-out", "roll.png"},
       "brax: s.txt:2: shot roll.png is also the file of --audio-out roll.png"},
      {"key a\n", {"--audio-out", "a.out", "--narrate", "sub/../a.out"},
       "brax: --narrate sub/../a.out is also the file of --audio-out a.out"},
  };
  for (const Case& c : cases) {
    std::ofstream(folder / "s.txt") << c.script;
    std::vector<std::string> args = {"--script", "s.txt"};
    args.insert(args.end(), c.options.begin(), c.options.end());
    const BinaryOutcome outcome = runBrax(folder, args);
    EXPECT_EQ(outcome.exitCode, 2) << c.line;
    EXPECT_EQ(outcome.err, c.line + "\n");
    EXPECT_EQ(fileText(folder / "s.txt"), c.script) << c.line << ": the script is untouched";
    EXPECT_EQ(folder.entryCount(), 4u) << c.line << ": nothing ran, nothing was written";
  }
}

TEST_F(OutputPathsTest, TwoShotsOrStatesMayWriteOneFile) {
  std::ofstream(folder / "s.txt") << "shot a.out\nkey x\nstate a.out\n";
  const BinaryOutcome outcome = runBrax(folder, {"--script", "s.txt", "--audio-out", "b.wav"});
  EXPECT_EQ(outcome.exitCode, 0) << outcome.err;
  EXPECT_EQ(fileText(folder / "a.out").front(), '{') << "the later state replaced the shot";
}

}  // namespace
}  // namespace brax::testing
