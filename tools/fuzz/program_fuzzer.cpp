// Fuzzes whole programs: the input bytes make every choice of the input
// player (random input of every kind, or purposeful play), the program runs
// on the script host's virtual clock until the bytes run out and two more
// seconds of program time have passed, and the game's invariants are looked
// at every input poll. A broken invariant aborts with a script that
// reproduces it with `brax --script`.

#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "tools/random_play/program_run.h"
#include "tools/random_play/reproducer.h"

namespace {

/// A fuzz input plays minutes at most; a longer program is cut off.
constexpr double kProgramLimitMs = 10 * 60 * 1000.0;
constexpr unsigned kNoMouseOneIn = 8;
constexpr unsigned kDiceSeeds = 1u << 16;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace brax::robustness;
  ByteChoices choices(data, size);
  RunSetup setup;
  setup.mouse = choices.pick(kNoMouseOneIn) != 0;
  setup.diceSeed = choices.pick(kDiceSeeds);
  PlayStyle style;
  style.chaosPercent = choices.pick(101);
  style.playAgainPercent = 50;
  style.mouse = setup.mouse;
  PlayLimits limits;
  limits.programMs = kProgramLimitMs;
  const ProgramReport report = runProgramWith(choices, setup, style, limits);
  if (report.broken) {
    std::fprintf(stderr, "broken at %.3f ms (poll %zu, %s):\n", report.broken->atMs, report.broken->poll,
                 report.broken->screen.c_str());
    for (const std::string& line : report.broken->broken) std::fprintf(stderr, "  %s\n", line.c_str());
    const std::string script = reproducerScript({"fuzz input, run: " + replayCommand("THIS_FILE", setup)},
                                                report.inputs, report.broken->atMs);
    std::fprintf(stderr, "%s", script.c_str());
    std::abort();
  }
  return 0;
}
