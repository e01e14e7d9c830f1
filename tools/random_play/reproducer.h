#pragma once
// Recorded input as a script for `brax --script FILE --seed N`, and the
// replay of such a script through the script host in this process, looking
// at every poll as random play does.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tools/random_play/play_host.h"

namespace brax::robustness {

/// How the program was started: the --seed and --no-mouse of its command line.
struct RunSetup {
  std::uint64_t diceSeed = 0;
  bool mouse = true;
};

/// `comments` as # lines, then every input as a timed step: `wait MS` with
/// the whole milliseconds that put the step into the very poll at which it
/// was given (the script host counts each wait from the time the step before
/// it ran), and a final wait that runs the program on to `endMs`.
std::string reproducerScript(const std::vector<std::string>& comments, const std::vector<RecordedInput>& inputs,
                             double endMs);

/// "brax --script PATH --seed N [--no-mouse]".
std::string replayCommand(const std::string& scriptPath, const RunSetup& setup);

struct ReplayOutcome {
  bool parsed = false;
  std::string error;  // why the script was refused, or why the run failed
  int exitCode = 0;
  std::optional<InvariantBroken> firstBroken;
  /// The state digest at poll `comparePoll`, when the run got that far.
  std::optional<std::uint64_t> digest;
  std::size_t polls = 0;
};

/// Runs `scriptText` through the script host with a fresh machine and game
/// state, as `brax --script` with `setup` would, looking at every poll.
ReplayOutcome replay(const std::string& scriptText, const RunSetup& setup, std::size_t comparePoll);

}  // namespace brax::robustness
