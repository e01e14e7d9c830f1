#pragma once
// The command line of brax_random_play.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace brax::robustness {

struct DriverOptions {
  std::uint64_t seed = 1;
  std::optional<std::uint64_t> programs;  // stop after this many programs
  double seconds = 20;                   // wall-time budget
  std::string outDir = "random-play-reproducers";
  /// Programs whose recorded input is replayed through the script host to
  /// check that a reproducer would give the same run, poll for poll.
  std::uint64_t checkReplay = 1;
  double programMinutes = 30;  // program time after which a program is cut off
  bool help = false;
};

/// Returns false with `error` naming the option and what is wrong with it.
bool parseDriverOptions(const std::vector<std::string>& args, DriverOptions& options, std::string& error);

std::string driverUsage();

}  // namespace brax::robustness
