// Wrong command lines given to the real binary: every option that takes a
// value, without it, malformed and out of range, and options that do not
// exist. Each gets one line naming what is wrong, the usage, exit code 2,
// nothing on standard output and no file written.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "robustness/binary_run.h"

namespace brax::testing {
namespace {

struct BadLine {
  std::vector<std::string> args;
  std::string named;  // what the one line must mention
};

TEST(CommandLineRobustnessTest, EveryWrongValueIsNamedWithExitTwo) {
  const BadLine cases[] = {
      // missing values
      {{"--script"}, "--script"},
      {{"--seed"}, "--seed"},
      {{"--scale"}, "--scale"},
      {{"--volume"}, "--volume"},
      {{"--script", "s", "--audio-out"}, "--audio-out"},
      {{"--seed="}, "--seed"},
      {{"--script="}, "--script"},
      // malformed
      {{"--seed", "abc"}, "'abc'"},
      {{"--seed", "1e3"}, "'1e3'"},
      {{"--seed", " 5"}, "' 5'"},
      {{"--seed", "0x10"}, "'0x10'"},
      {{"--scale", "2.5"}, "'2.5'"},
      {{"--volume", "-1"}, "--volume"},
      {{"--volume", "ten"}, "'ten'"},
      {{"--no-mouse=1"}, "--no-mouse"},
      {{"--fullscreen=no"}, "--fullscreen"},
      // out of range
      {{"--seed", "18446744073709551616"}, "18446744073709551616"},
      {{"--seed", "99999999999999999999999999999"}, "99999999999999999999999999999"},
      {{"--scale", "0"}, "--scale: 0"},
      {{"--scale", "9"}, "--scale: 9"},
      {{"--volume", "101"}, "--volume: 101"},
      {{"--volume", "4294967396"}, "--volume: 4294967396"},
      // not options at all, or in the wrong place
      {{"-x"}, "'-x'"},
      {{"--SEED", "1"}, "'--SEED'"},
      {{"play"}, "'play'"},
      {{"--audio-out", "a.wav"}, "--audio-out"},
      {{"--script", "s", "--script"}, "--script"},
  };
  for (const BadLine& c : cases) {
    TempFolder folder;
    const BinaryOutcome outcome = runBrax(folder, c.args);
    const std::string what = c.args[0] + (c.args.size() > 1 ? " " + c.args[1] : "");
    EXPECT_EQ(outcome.exitCode, 2) << what;
    EXPECT_EQ(outcome.out, "") << what;
    const std::string line = firstLineOf(outcome.err);
    EXPECT_EQ(line.rfind("brax: ", 0), 0u) << what << ": " << line;
    EXPECT_NE(line.find(c.named), std::string::npos) << what << ": [" << line << "] should name " << c.named;
    EXPECT_NE(outcome.err.find("\nUsage: brax"), std::string::npos) << what << ": the usage follows";
    EXPECT_EQ(folder.entryCount(), 0u) << what << ": nothing written";
  }
}

}  // namespace
}  // namespace brax::testing
