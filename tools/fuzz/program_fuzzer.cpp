// Fuzzes whole programs: the input bytes make every choice of the input
// player (random input of every kind, or purposeful play), the program runs
// on the script host's virtual clock until the bytes run out, and the game's
// invariants are looked at every input poll. A broken invariant aborts with
// a script that reproduces it with `brax --script`.

#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "tools/random_play/byte_program.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const brax::robustness::ProgramReport report = brax::robustness::runByteProgram(data, size);
  if (report.broken) {
    std::fputs(brax::robustness::brokenReport(report).c_str(), stderr);
    std::abort();
  }
  return 0;
}
