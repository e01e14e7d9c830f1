// Script files that are no good, given to the real binary: missing, a
// directory, unreadable, binary, huge, with a line too long, with invalid
// UTF-8 or a NUL byte. Each is refused before anything runs: one line naming
// the file (and the line), exit code 2, and no output file written, not even
// the ones the good lines before the bad one ask for.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <string>

#include "brax/version.h"
#include "platform/script_language/script_reader.h"
#include "support/binary_run.h"

namespace brax::testing {
namespace {

constexpr const char* kGoodStart = "state first.json\nshot first.png\n";

class ScriptFileRobustnessTest : public ::testing::Test {
 protected:
  std::string write(const std::string& name, const std::string& content) {
    std::ofstream(folder / name, std::ios::binary) << content;
    return name;
  }
  /// Runs `path` and checks the refusal: exit 2, one line starting with the
  /// path and holding `says`, and no file beyond those the test made.
  void expectRefused(const std::string& path, const std::string& says, std::size_t filesMade) {
    const BinaryOutcome outcome = runBrax(folder, {"--script", path});
    EXPECT_EQ(outcome.exitCode, 2) << path;
    EXPECT_EQ(lineCount(outcome.err), 1u) << outcome.err;
    EXPECT_EQ(outcome.err.rfind("brax: " + path, 0), 0u) << outcome.err;
    EXPECT_NE(outcome.err.find(says), std::string::npos) << outcome.err << " should say " << says;
    EXPECT_EQ(outcome.out, "");
    EXPECT_EQ(folder.entryCount(), filesMade) << path << ": nothing written";
  }

  TempFolder folder;
};

TEST_F(ScriptFileRobustnessTest, FilesThatAreNoScriptsAreRefusedByName) {
  struct Case { std::string name; std::string content; std::string says; };
  const Case cases[] = {
      {"binary.script", std::string("\x7f" "ELF\x02\x01\x01\0\0\0", 10), ":1: NUL byte"},
      {"nul.script", std::string(kGoodStart) + std::string("key a\0\n", 7), ":3: NUL byte"},
      {"latin1.script", std::string(kGoodStart) + "type caf\xe9\n", ":3: not valid UTF-8"},
      {"cut.script", std::string(kGoodStart) + "# \xe2\x82", ":3: not valid UTF-8"},
      {"long.script", std::string(kGoodStart) + "type " + std::string(kMaxScriptLineBytes, 'a') + "\n",
       ":3: line longer than 4096 bytes"},
      {"huge.script", std::string(kGoodStart) + std::string(kMaxScriptBytes, '#'), ": cannot read: larger than 32 MiB"},
      {"bad.script", std::string(kGoodStart) + "key a\nclick 100\n", ":4: click: missing value"},
  };
  std::size_t made = 0;
  for (const Case& c : cases) {
    write(c.name, c.content);
    ++made;
    expectRefused(c.name, c.says, made);
  }
}

TEST_F(ScriptFileRobustnessTest, PathsThatAreNoFilesAreRefusedByName) {
  std::filesystem::create_directory(folder / "folder.script");
  expectRefused("folder.script", "cannot read: it is a folder", 1);
  expectRefused("missing.script", "cannot read: No such file or directory", 1);
  expectRefused("folder.script/inside.script", "No such file or directory", 1);
}

TEST_F(ScriptFileRobustnessTest, AnUnreadableFileIsRefusedByName) {
  // Root reads a file whatever its mode, so there is nothing to see as root.
  if (geteuid() == 0) GTEST_SKIP() << "running as root: a file of mode 000 is still readable";
  write("locked.script", kGoodStart);
  chmod((folder / "locked.script").c_str(), 0);
  expectRefused("locked.script", "cannot read: Permission denied", 1);
}

TEST_F(ScriptFileRobustnessTest, RecordingsThatCannotBePlayedAreRefusedByLine) {
  // A recording is outside input: a poll it cannot reach (one line kept the
  // host busy for hours), a version line made to take over the terminal, no
  // seed line (the dice would differ, and the replay only find it out later).
  const std::string header = "recording 1 " + std::string(kVersion) + "\nseed 7\n";
  struct Case { std::string name; std::string content; std::string says; };
  const Case cases[] = {
      {"far.brax", header + "at 100000000000 key r\n", "far.brax:3: at: POLL 100000000000 is outside 0..100000000"},
      {"far_untimed.brax", header + "at 10000000 key r\n", "far_untimed.brax:3: at 10000000: a poll this recording cannot reach"},
      {"far_check.brax", header + "at 5@100 key r\nat 2000000 check 00000000\n",
       "far_check.brax:4: at 2000000: a poll this recording cannot reach (after 100 ms of play"},
      {"title.brax", "recording 1 \x1b]0;owned\x07\x1b[2J\nseed 7\n",
       "title.brax:1: recorded by brax \\x1b]0;owned\\x07\\x1b[2J; this is brax"},
      {"no_seed.brax", "recording 1 " + std::string(kVersion) + "\nat 5 key r\n",
       "no_seed.brax:1: no seed line: the dice of the recorded game are not known"},
  };
  std::size_t made = 0;
  for (const Case& c : cases) {
    write(c.name, c.content);
    ++made;
    expectRefused(c.name, c.says, made);
    EXPECT_EQ(runBrax(folder, {"--script", c.name}).err.find('\x1b'), std::string::npos) << c.name;
  }
}

TEST_F(ScriptFileRobustnessTest, AScriptOfMoreStepsThanTheLimitIsRefusedBeforeItGrowsFurther) {
  // Every character of a type line is a step: 4 MB of them held millions of
  // steps (a 32 MiB file of them took 5.8 GB and two minutes to run).
  const std::size_t lines = kMaxScriptSteps / 4000 + 1;
  std::string text;
  for (std::size_t i = 0; i < lines; ++i) text += "type " + std::string(4000, 'a') + "\n";
  write("typing.script", text);
  expectRefused("typing.script", "typing.script:" + std::to_string(lines) + ": more than " +
                                     std::to_string(kMaxScriptSteps) + " steps", 1);
}

TEST_F(ScriptFileRobustnessTest, AnEmptyScriptRunsUntilSettledAndWritesNothing) {
  write("empty.script", "");
  write("comments.script", "# nothing but comments\n\n   \n#\n");
  for (const char* name : {"empty.script", "comments.script"}) {
    const BinaryOutcome outcome = runBrax(folder, {"--script", name});
    EXPECT_EQ(outcome.exitCode, 0) << name << ": " << outcome.err;
    EXPECT_EQ(outcome.err, "") << name;
    EXPECT_EQ(folder.entryCount(), 2u) << name;
  }
}

}  // namespace
}  // namespace brax::testing
