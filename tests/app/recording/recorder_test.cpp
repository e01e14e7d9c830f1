// The recorder: what it writes for the input a poll or a wait delivered, and
// that what it wrote of a whole game replays in the script host to the very
// same screen, checks and all.

#include "app/recording/recorder.h"

#include <gtest/gtest.h>

#include <algorithm>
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

/// What the program could see at every poll: the screen (how often it was
/// drawn on, and every 100 polls all of it) and the dice drawn, and what the
/// mouse read before it reported, its position only with a button down.
class PollLog : public PollWatcher {
 public:
  void afterPoll(const Pc& pc, double) override {
    const MouseRegisters& read = pc.mouseOut;
    const std::uint32_t check = pc.polls() % 100 == 0 ? machineCheck(pc) : 0;
    seen.push_back({pc.polls(), static_cast<std::uint32_t>(pc.display.generation()) ^ check, read.bx,
                    read.bx != 0 ? read.cx : -1, read.bx != 0 ? read.dx : -1});
  }
  struct Seen {
    std::uint64_t poll;
    std::uint32_t check;
    int buttons, x, y;
    bool operator==(const Seen&) const = default;
  };
  std::vector<Seen> seen;
};

TEST_F(RecorderTest, AMouseGameKeepsOnlyThePlacesAReadUsesAndReplaysPollForPoll) {
  // A game played as by a restless hand: the pointer moves at every poll and
  // in every wait, the clicks land on the buttons and the dice, a button is
  // held down across many polls while the pointer goes on moving, and quick
  // clicks come and go before the program reads them.
  constexpr std::uint64_t kEndPoll = 20000;
  std::uint32_t wander = 1;
  const auto somewhere = [&wander] {
    wander = wander * 1103515245u + 12345u;  // the C standard's example generator: any sequence will do
    return InputEdge::moveTo(static_cast<int>(wander >> 8) % 640, static_cast<int>(wander >> 20) % 350);
  };
  std::size_t moves = 0;
  host.onPoll = [&](Pc& machine) {
    const std::uint64_t poll = machine.polls();
    machine.deliver(somewhere());
    ++moves;
    const std::uint64_t step = poll % 400;
    if (poll < 4000 && step == 0) {
      for (const char* key : {"x", "2", "A", "\r", "B", "\r", " "}) machine.deliver(InputEdge::keyPress(key));
    }
    if (poll >= 4000 && step == 100) {
      // ROLL, then the dice's arrows and ACCEPT in turn
      const int target = static_cast<int>(poll / 400 % 4);
      machine.deliver(target == 0 ? InputEdge::moveTo(120, 28) : target == 3 ? InputEdge::moveTo(220, 28)
                                                                              : InputEdge::moveTo(20, 80 + 40 * target));
      machine.deliver(InputEdge::press(kLeftButton));
    }
    if (poll >= 4000 && step == 101) machine.deliver(InputEdge::release(kLeftButton));
    if (poll >= 4000 && step == 200) machine.deliver(InputEdge::press(kLeftButton));  // held for 30 polls of moves
    if (poll >= 4000 && step == 230) machine.deliver(InputEdge::release(kLeftButton));
    if (step == 300) {
      // A click within one batch of events: down and up before any read, even
      // on screens that read only keys, where it waits unread for long.
      machine.deliver(InputEdge::press(kLeftButton));
      machine.deliver(InputEdge::release(kLeftButton));
    }
    if (poll == kEndPoll) throw ProgramEnded{0};
  };
  host.onTime = [&](double) {
    if (pc().waiting()) {
      pc().deliver(somewhere());
      ++moves;
    }
  };
  pc().random.fixSeed(3);
  PollLog live;
  text = recordingHeader(3);
  {
    ScopedPollWatch watchRecorder(recorder);
    ScopedPollWatch watchLive(live);
    EXPECT_THROW(runProgram(), ProgramEnded);
    recorder.finish(pc());
  }
  host.onPoll = nullptr;
  host.onTime = nullptr;
  const std::size_t moveLines = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
  EXPECT_LT(moveLines * 5, moves) << "the moves no read could use are left out";
  EXPECT_NE(text.find(" down\n"), std::string::npos);

  pc().reset();
  resetGameState();
  Script script;
  std::string error;
  ASSERT_TRUE(parseScript(text, "mouse.brax", script, error)) << error;
  pc().random.fixSeed(*script.seed);
  PollLog replayed;
  ScriptHost replay(std::move(script), {});
  {
    ScopedPollWatch watch(replayed);
    EXPECT_EQ(replay.run([] { runProgram(); }), 0) << replay.failure();
  }
  ASSERT_GE(replayed.seen.size(), live.seen.size());
  replayed.seen.resize(live.seen.size());  // the replay runs on until settled
  for (std::size_t i = 0; i < live.seen.size(); ++i) {
    ASSERT_EQ(replayed.seen[i], live.seen[i]) << "poll " << live.seen[i].poll << " went another way";
  }
}

TEST_F(RecorderTest, ARecordingStopsBeforeItHoldsMoreThanAReplayReads) {
  int fullCalls = 0;
  std::size_t held = Recorder::kMostBytes - 40;  // a header this large stands in for a long evening's play
  Recorder nearlyFull([&held](const std::string& lines) { return held += lines.size(), true; }, held,
                      [&fullCalls] { ++fullCalls; });
  ScopedPollWatch watch(nearlyFull);
  host.onPoll = [](Pc& machine) {
    machine.deliver(InputEdge::keyPress("z"));
    if (machine.polls() == 200) throw ProgramEnded{0};
  };
  EXPECT_THROW(readAndPause(), ProgramEnded);
  nearlyFull.finish(pc());
  EXPECT_TRUE(nearlyFull.failed());
  EXPECT_EQ(fullCalls, 1) << "said once";
  EXPECT_LE(held, kMaxScriptBytes);
  EXPECT_GT(held, Recorder::kMostBytes - 40) << "it recorded up to the limit";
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
