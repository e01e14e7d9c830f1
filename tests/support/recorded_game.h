#pragma once
// A whole game played on a virtual host with keys and the mouse, recorded:
// input comes at polls and (every third edge, the first on the flashing
// title) in the pauses and tone waits between them. For the tests of the
// recorder and of what replays recordings.

#include <cstdint>
#include <string>
#include <vector>

#include "app/recording/recorder.h"
#include "app/recording/recording_format.h"
#include "game/main_flow.h"
#include "platform/machine_check.h"
#include "platform/pc.h"
#include "platform/virtual_host.h"

namespace brax::testing {

struct RecordedGame {
  std::string text;             // the whole recording
  std::uint32_t endCheck = 0;   // the machine's fingerprint where the program stopped
  std::size_t inputs = 0;       // input edges given
};

/// The poll at which the recorded game's program is stopped, as a window closed there would.
constexpr std::uint64_t kRecordedGameEndPoll = 40000;

inline RecordedGame recordGame(VirtualHost& host, std::uint64_t seed) {
  const std::vector<InputEdge> plan = {
      InputEdge::keyPress("x"),        InputEdge::keyPress("2"),  InputEdge::keyPress("A"),
      InputEdge::keyPress("\r"),       InputEdge::keyPress("B"),  InputEdge::keyPress("\r"),
      InputEdge::keyPress(" "),        InputEdge::keyPress(" "),  InputEdge::keyPress(" "),
      InputEdge::keyPress(" "),        InputEdge::moveTo(122, 28), InputEdge::press(kLeftButton),
      InputEdge::release(kLeftButton), InputEdge::keyPress("1"),  InputEdge::keyPress("r"),
      InputEdge::keyPress("1"),        InputEdge::keyPress("2"),  InputEdge::keyPress("a"),
      InputEdge::keyPress("r"),        InputEdge::keyPress("1"),  InputEdge::keyPress("r"),
  };
  RecordedGame game;
  game.text = recordingHeader(seed);
  Recorder recorder([&game](const std::string& lines) {
    game.text += lines;
    return true;
  });
  std::size_t next = 0;
  bool dueInWait = false;
  host.onPoll = [&](Pc& machine) {
    if (next < plan.size() && machine.polls() % 211 == 0) {
      if (next % 3 == 0 && !dueInWait) {
        dueInWait = true;
      } else {
        machine.deliver(plan[next++]);
        dueInWait = false;
      }
    }
    if (machine.polls() == kRecordedGameEndPoll) throw ProgramEnded{0};
  };
  host.onTime = [&](double) {
    if (pc().waiting() && dueInWait) {
      pc().deliver(plan[next++]);
      dueInWait = false;
    }
  };
  pc().random.fixSeed(seed);
  {
    ScopedPollWatch watch(recorder);
    try {
      runProgram();
    } catch (const ProgramEnded&) {
    }
    recorder.finish(pc());
  }
  host.onPoll = nullptr;
  host.onTime = nullptr;
  game.endCheck = machineCheck(pc());
  game.inputs = next;
  return game;
}

}  // namespace brax::testing
