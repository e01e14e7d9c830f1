// The recorder: what it writes for the input a poll or a wait delivered, and
// that what it wrote of a whole game replays in the script host to the very
// same screen, checks and all.

#include "app/recording/recorder.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "app/recording/recording_format.h"
#include "game/main_flow.h"
#include "game/state.h"
#include "platform/machine_check.h"
#include "platform/pc.h"
#include "platform/script/script_host.h"
#include "support/machine_fixture.h"
#include "support/recorded_game.h"

namespace brax {
namespace {

class RecorderTest : public testing::MachineTest {
 protected:
  Recorder recorder{[this](const std::string& lines) {
    text += lines;
    writes.push_back(lines);
    return accept;
  }};
  std::string text;
  std::vector<std::string> writes;
  bool accept = true;
};

// Reads keys, and pauses after each one.
void readAndPause() {
  for (;;) {
    if (!readKey().empty()) pause(1000);
    mouseRead();
  }
}

TEST_F(RecorderTest, EachPollsInputIsOneWriteOfWholeLinesWithItsPollAndTime) {
  ScopedPollWatch watch(recorder);
  host.onPoll = [](Pc& machine) {
    if (machine.polls() == 3) {
      machine.deliver(InputEdge::keyPress("a"));
      machine.deliver(InputEdge::moveTo(1, 2));
      machine.deliver(InputEdge::moveTo(3, 4));  // only the last of moves in a row counts
      machine.deliver(InputEdge::press(kLeftButton));
      machine.deliver(InputEdge::moveTo(5, 6));
    }
    if (machine.polls() == 9) machine.deliver(InputEdge::keyPress(" "));
    if (machine.polls() == 40) throw ProgramEnded{0};
  };
  host.onTime = [](double) {
    if (pc().waiting() && pc().polls() == 9) pc().deliver(InputEdge::release(kRightButton));
  };
  EXPECT_THROW(readAndPause(), ProgramEnded);
  recorder.finish(pc());
  ASSERT_EQ(writes.size(), 4u);
  EXPECT_TRUE(std::regex_match(writes[0], std::regex("at 3@3 key a\nat 3 move 3 4\nat 3 down\nat 3 move 5 6\n"
                                                     "at 3 check [0-9a-f]{8}\n")))
      << writes[0];
  EXPECT_EQ(writes[1], "at 9@69 key Space\n") << "no second check within a second";
  EXPECT_EQ(writes[2], "after 9@129 up right\n") << "what came in the pause is written at the next poll";
  EXPECT_TRUE(std::regex_match(writes[3], std::regex("at 40 check [0-9a-f]{8}\n")))
      << "the program stopped inside poll 40: its screen there is checked";
}

TEST_F(RecorderTest, AStoppedSinkStopsTheRecordingAndNothingElse) {
  ScopedPollWatch watch(recorder);
  accept = false;
  host.onPoll = [](Pc& machine) {
    if (machine.polls() % 5 == 0) machine.deliver(InputEdge::keyPress("b"));
    if (machine.polls() == 30) throw ProgramEnded{0};
  };
  EXPECT_THROW(readAndPause(), ProgramEnded);
  recorder.finish(pc());
  EXPECT_TRUE(recorder.failed());
  EXPECT_EQ(writes.size(), 1u) << "the first refusal ends it";
}

TEST_F(RecorderTest, AWholeGameReplaysInTheScriptHostToTheSameScreen) {
  const testing::RecordedGame game = testing::recordGame(host, 11);
  const std::string& recording = game.text;
  const std::uint32_t recordedEnd = game.endCheck;
  ASSERT_EQ(game.inputs, 21u);
  EXPECT_NE(recording.find("\nafter "), std::string::npos) << "some input came in a wait:\n" << recording;
  EXPECT_NE(recording.find("at 40000 check "), std::string::npos) << recording;

  pc().reset();
  resetGameState();  // a new run of the program, as in a new process
  Script script;
  std::string error;
  ASSERT_TRUE(parseScript(recording, "game.brax", script, error)) << error;
  ASSERT_TRUE(acceptRecording(script, error)) << error;
  pc().random.fixSeed(*script.seed);
  ScriptHost replay(std::move(script), {});
  EXPECT_EQ(replay.run([] { runProgram(); }), 0) << replay.failure();
  EXPECT_EQ(machineCheck(pc()), recordedEnd);

  // The same input with other dice goes another way, and the first check says so.
  pc().reset();
  resetGameState();
  const std::string otherDice = std::regex_replace(recording, std::regex("\nseed 11\n"), "\nseed 12\n");
  ASSERT_TRUE(parseScript(otherDice, "game.brax", script, error)) << error;
  pc().random.fixSeed(*script.seed);
  ScriptHost astray(std::move(script), {});
  EXPECT_EQ(astray.run([] { runProgram(); }), 1);
  EXPECT_NE(astray.failure().find(": the replay went another way: at poll "), std::string::npos) << astray.failure();
}

}  // namespace
}  // namespace brax
