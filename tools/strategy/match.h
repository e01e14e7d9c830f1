#pragma once
// Many games between levels on many threads, each thread with its own
// levels and its own random sequence (seeded from the seed and the thread's
// number, so a run repeats exactly for the same seed and threads).

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "strategy/decision.h"

namespace brax::strategy {

/// Makes the levels of one thread's seats, in playing order.
using SeatMaker = std::function<std::vector<std::unique_ptr<Level>>()>;

struct MatchResult {
  long long games = 0;
  std::vector<long long> wins;  // per seat
  double seconds = 0;
  double winShare(int seat) const { return static_cast<double>(wins[static_cast<std::size_t>(seat)]) / static_cast<double>(games); }
  /// The standard error of winShare: sqrt(p (1 - p) / games).
  double standardError(int seat) const;
};

MatchResult playMatch(const SeatMaker& makeSeats, long long games, int threads, std::uint64_t seed, int finishingScore);

}  // namespace brax::strategy
