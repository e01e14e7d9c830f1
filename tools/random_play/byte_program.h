#pragma once
// A whole program whose every input choice comes from a string of bytes:
// the whole-program fuzzer's run, and the test that replays its corpus.

#include <cstddef>
#include <cstdint>
#include <string>

#include "tools/random_play/program_run.h"

namespace brax::robustness {

/// The first bytes choose the mouse, the dice seed and the share of random
/// input; the rest make the player's choices. The program ends when the
/// bytes run out and two more seconds of program time have passed (or after
/// ten minutes of program time).
ProgramReport runByteProgram(const std::uint8_t* data, std::size_t size);

/// For a broken program: what broke, and the script that reproduces it.
std::string brokenReport(const ProgramReport& report);

}  // namespace brax::robustness
