// Wrong command lines given to the real binary: whatever is wrong, the run
// stops before anything starts with exit code 2, the one line that names it,
// then the usage, nothing on standard output and no file written, even when
// the command line names output files. The messages themselves are checked
// case by case in tests/app/options_test.cpp.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/options.h"
#include "support/binary_run.h"

namespace brax::testing {
namespace {

TEST(CommandLineRobustnessTest, AnyWrongCommandLineExitsTwoWithTheUsageAndWritesNothing) {
  // One of each kind of fault, each beside options that would write files.
  const std::vector<std::string> cases[] = {
      {"--script", "game.script", "--audio-out", "sound.wav", "--seed"},        // a missing value
      {"--script", "game.script", "--audio-out", "sound.wav", "--seed", "1x"},  // a malformed value
      {"--audio-out", "sound.wav", "--scale", "9"},                             // out of range, and no --script
      {"--script", "game.script", "--audio-out=sound.wav", "--bogus"},          // no such option
      {"--script", "game.script", "shot.png"},                                  // a stray argument
      {"--script", "game.script", "--audio-out", "sound.wav", "--fullscreen"},  // the window's option headless
      {"--script", "game.script", "--script", "other.script"},                  // an option given twice
      {"--script", "game.script", "--computer", "2:clever"},                    // no such level
      {"--script", "game.script", "--computer", "7:steady"},                    // no such seat
      {"--script", "game.script", "--computer", "1:bold,2:bold", "--players", "1"},  // too few players
      {"--script", "game.script", "--computer", "1:bold,3:gentle", "--players", "2"},  // a seat beyond them
      {"--script", "game.script", "--players", "3"},                            // players without computer seats
  };
  for (const std::vector<std::string>& args : cases) {
    Options parsed;
    std::string error;
    ASSERT_FALSE(parseOptions(args, parsed, error)) << args.back();
    const TempFolder folder;
    const BinaryOutcome outcome = runBrax(folder, args);
    EXPECT_EQ(outcome.exitCode, 2) << error;
    EXPECT_EQ(outcome.out, "") << error;
    EXPECT_EQ(outcome.err, "brax: " + error + "\n\n" + usageText());
    EXPECT_EQ(folder.entryCount(), 0u) << error << ": nothing written";
  }
}

}  // namespace
}  // namespace brax::testing
