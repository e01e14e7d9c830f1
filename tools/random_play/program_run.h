#pragma once
// One whole program of random play: a fresh machine and game state, the
// program run in a PlayHost until it ends, is cut off, or breaks an
// invariant, and what came of it.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "tools/random_play/play_host.h"
#include "tools/random_play/reproducer.h"

namespace brax::robustness {

struct ProgramReport {
  enum class End { ended, cutOff, broken };  // ended: the closing screen, or a fuzz input ran out
  End end = End::ended;
  RunSetup setup;
  PlayStyle style;
  double programMs = 0;
  std::size_t polls = 0;
  std::size_t games = 0;
  std::size_t turns = 0;
  std::size_t busts = 0;
  std::size_t straights = 0;
  std::vector<RecordedInput> inputs;
  std::optional<InvariantBroken> broken;
  /// The poll of the last input and the state digest there, for replay checks.
  std::size_t pollOfLastInput = 0;
  std::uint64_t digestAtLastInput = 0;
};

/// Runs one program with input chosen from `programSeed`: the dice seed, the
/// mouse and the style of play are drawn from it too.
ProgramReport runRandomProgram(std::uint64_t programSeed, const PlayLimits& limits);

/// The same with a given source, setup and style (the whole-program fuzzer).
ProgramReport runProgramWith(ChoiceSource& choices, const RunSetup& setup, const PlayStyle& style,
                             const PlayLimits& limits);

}  // namespace brax::robustness
