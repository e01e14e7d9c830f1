/*
 * Runs one whole program from a byte string and words the report if an invariant breaks. The same
 * ByteChoices object first settles the setup and then goes to the player, so both draw on one
 * stream in order.
 */
#include "tools/random_play/byte_program.h"

#include "tools/random_play/reproducer.h"

namespace brax::robustness {

namespace {
/// A fuzz input plays minutes at most; a longer program is cut off.
constexpr double kProgramLimitMs = 10 * 60 * 1000.0;
constexpr unsigned kNoMouseOneIn = 8;
constexpr unsigned kDiceSeeds = 1u << 16;
constexpr unsigned kPercentChoices = 101;
}  // namespace

ProgramReport runByteProgram(const std::uint8_t* data, std::size_t size) {
  // The picks take one, two and one bytes, so the player starts at the fifth. Bytes 8, 1, 2, 150
  // give no mouse, seed 258 and 49 percent. Reordering them changes what every stored input plays.
  ByteChoices choices(data, size);
  RunSetup setup;
  setup.mouse = choices.pick(kNoMouseOneIn) != 0;
  setup.diceSeed = choices.pick(kDiceSeeds);
  PlayStyle style;
  style.chaosPercent = choices.pick(kPercentChoices);
  style.playAgainPercent = 50;
  style.mouse = setup.mouse;
  PlayLimits limits;
  limits.programMs = kProgramLimitMs;
  return runProgramWith(choices, setup, style, limits);
}

std::string brokenReport(const ProgramReport& report) {
  // Nothing below may read `broken` unless it is set.
  if (!report.broken) return {};
  std::string text = "broken at program time " + std::to_string(report.broken->atMs) + " ms (poll " +
                     std::to_string(report.broken->poll) + ", " + report.broken->screen + "):\n";
  for (const std::string& line : report.broken->broken) text += "  " + line + "\n";
  text += reproducerScript({"run: " + replayCommand("THIS_FILE", report.setup)}, report.inputs, report.broken->atMs);
  return text;
}

}  // namespace brax::robustness
