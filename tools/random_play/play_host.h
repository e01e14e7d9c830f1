#pragma once
// The host random play and the whole-program fuzzer run the game on: the
// virtual clock of the script host, input from an InputPlayer at the polls
// where the clock moves on, delivered through Pc::deliver as every host's is
// (so the machine's watchers see it) and recorded with its program time, and
// the invariants looked at after every poll.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/poll_clock.h"
#include "platform/virtual_host.h"
#include "platform/input_edge.h"
#include "tools/random_play/input_player.h"
#include "tools/random_play/poll_observer.h"

namespace brax::robustness {

struct PlayLimits {
  /// Program time after which a program is cut off: far beyond a whole game
  /// of six players, so only a program that stopped moving on reaches it.
  double programMs = 30 * 60 * 1000.0;
  /// Inputs after which a program is cut off, so that its script stays
  /// within what the script reader takes (about 12 bytes a line, 1 MiB).
  std::size_t inputs = 40000;
  /// With a source that can run out (a fuzz input): how long the program
  /// goes on once it has, so that the last command can finish.
  double afterExhaustedMs = 2000.0;
};

struct RecordedInput {
  double atMs = 0;
  InputEdge edge;
};

/// Thrown from a poll at which an invariant is broken.
struct InvariantBroken {
  double atMs = 0;
  std::size_t poll = 0;
  std::uint64_t digest = 0;
  std::vector<std::string> broken;
  std::string screen;
};

/// Thrown from a poll once the program reached a limit of PlayLimits.
struct ProgramCutOff {};

class PlayHost : public VirtualHost {
 public:
  PlayHost(InputPlayer& player, ChoiceSource& choices, PlayLimits limits)
      : player_(player), choices_(choices), limits_(limits) {}

  void poll() override;
  void startTone(int frequency, double startMs, double durationMs) override;

  const std::vector<RecordedInput>& inputs() const { return inputs_; }
  const PollObserver& observer() const { return observer_; }
  std::size_t busts() const { return busts_; }
  std::size_t straights() const { return straights_; }
  /// The poll and state digest at the latest input given.
  std::size_t pollOfLastInput() const { return pollOfLastInput_; }
  std::uint64_t digestAtLastInput() const { return digestAtLastInput_; }

 private:
  void giveInput(Pc& machine);
  void checkLimits();

  InputPlayer& player_;
  ChoiceSource& choices_;
  PlayLimits limits_;
  PollObserver observer_;
  std::vector<RecordedInput> inputs_;
  PollClock clock_;  // the script host's rule for when a poll lets the clock move on
  bool givenThisPoll_ = false;
  std::optional<double> exhaustedAtMs_;
  std::size_t busts_ = 0;
  std::size_t straights_ = 0;
  int lastFrequency_ = 0;
  std::size_t pollOfLastInput_ = 0;
  std::uint64_t digestAtLastInput_ = 0;
};

}  // namespace brax::robustness
