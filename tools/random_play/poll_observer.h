#pragma once
// What is looked at every input poll: the invariants, the counts of turns and
// finished games, and a digest of the state that a replay of the same input
// must reach at the same poll.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "game/state.h"
#include "platform/pc.h"
#include "tools/random_play/invariants.h"

namespace brax::robustness {

class PollObserver {
 public:
  /// Looks at the state at one poll; returns the invariants it breaks.
  std::vector<std::string> observe(const Pc& machine, const GameState& state, double nowMs);

  std::size_t polls() const { return polls_; }
  /// Turns ended (by an accept or a bust) and games ended by the turn loop.
  std::size_t turns() const { return turns_; }
  std::size_t games() const { return games_; }
  /// A digest of the state at every poll so far, the clock included.
  std::uint64_t digest() const { return digest_; }

 private:
  void mix(std::int64_t value);

  InvariantContext context_;
  std::size_t polls_ = 0;
  std::size_t turns_ = 0;
  std::size_t games_ = 0;
  int lastPhase_ = kPhaseStart;
  bool anyFinished_ = false;
  std::uint64_t digest_ = 0xcbf29ce484222325ULL;  // the FNV-1a offset basis
};

}  // namespace brax::robustness
