#pragma once
// The fingerprints (machineCheck) the room's machines publish at every 256th
// poll, kept until each can be compared with this machine's at the same poll.
// Machines run apart in time (one replays the log to catch up, one is a trip
// through the broker behind), so either side may come first; a few dozen
// points are kept per machine, the farthest ahead dropped first.

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace brax {

class FingerprintBook {
 public:
  /// Points kept per machine, this one's included.
  static constexpr std::size_t kKept = 64;

  /// This machine's fingerprint at `poll`; the first other machine whose own there differs, if any.
  std::optional<std::string> mine(std::uint64_t poll, std::uint32_t fingerprint);
  /// Another machine's fingerprint at `poll`, this machine being at poll `now`: whether it differs
  /// from this machine's there (known now or, for a poll ahead, when it comes).
  bool theirs(const std::string& machine, std::uint64_t poll, std::uint32_t fingerprint, std::uint64_t now);

 private:
  std::map<std::uint64_t, std::uint32_t> mine_;
  std::map<std::uint64_t, std::map<std::string, std::uint32_t>> theirs_;  // polls this machine has not reached
};

}  // namespace brax
