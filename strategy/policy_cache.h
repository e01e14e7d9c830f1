#pragma once
// The perfect player's two-player choices for every pair of scores, each
// pair's turn solved once on first use and shared between threads, so that
// simulations of a million games do not solve a turn for every turn played.
// Each pair keeps only what a choice needs, about 3 KB: the best value of
// every state below the cap, as a float, negative where accepting is best.

#include <memory>
#include <mutex>
#include <vector>

#include "strategy/decision.h"
#include "strategy/perfect_player.h"
#include "strategy/two_player.h"

namespace brax::strategy {

struct TurnPolicy {
  int top = -1;
  std::vector<float> best;  // (top + 1) * 6 entries, by turn-points index and dice 1..6
};

class PolicyCache {
 public:
  explicit PolicyCache(const TwoPlayerTable& table);
  const TwoPlayerTable& table() const { return table_; }
  /// The policy of the mover's turn at (moverScore, otherScore), thread-safe.
  const TurnPolicy& policy(int moverScore, int otherScore);
  std::size_t bytes() const;

 private:
  const TwoPlayerTable& table_;
  std::vector<std::unique_ptr<TurnPolicy>> policies_;
  std::vector<std::once_flag> solved_;
};

/// The perfect level read from a policy cache: the same choices as
/// PerfectPlayer with two players before the final round (up to float
/// rounding of near ties); otherwise it asks a PerfectPlayer.
class CachedPerfectPlayer : public Level {
 public:
  explicit CachedPerfectPlayer(PolicyCache& cache) : cache_(cache), fallback_(cache.table()) {}
  Action decide(const Situation& situation) override;

 private:
  PolicyCache& cache_;
  PerfectPlayer fallback_;
};

}  // namespace brax::strategy
