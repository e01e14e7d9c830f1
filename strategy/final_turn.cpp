#include "strategy/final_turn.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <vector>

#include "game/rules.h"
#include "strategy/points.h"
#include "strategy/throw_outcomes.h"

namespace brax::strategy {

namespace {

/// gainChance[r][n]: the chance that throwing n dice first, and playing on
/// for that alone, gains more than r steps of points. Each take that passes
/// r wins at once (the player accepts); any other leaves r less to gain.
/// Points beyond the limit do not matter: more than r steps are reached
/// before the turn points could saturate.
using GainTable = std::vector<std::array<double, 7>>;

GainTable computeGainChances() {
  GainTable table(kLimitIndex + 1);
  for (int r = 0; r <= kLimitIndex; ++r) {
    for (int n = 1; n <= rules::kDiceCount; ++n) {
      const ThrowOutcomes& outcomes = throwOutcomes(n);
      double chance = 0;
      for (const OutcomeGroup& group : outcomes.groups) {
        double best = 0;
        for (const Take& take : group.takes) {
          const int steps = take.points / kPointStep;
          const double after = steps > r ? 1.0 : table[static_cast<std::size_t>(r - steps)][static_cast<std::size_t>(diceToThrowAfter(n - take.dice))];
          best = std::max(best, after);
        }
        chance += group.chance * best;
      }
      table[static_cast<std::size_t>(r)][static_cast<std::size_t>(n)] = chance;
    }
  }
  return table;
}

}  // namespace

double beatChance(int score, int target) {
  if (!rules::beats(rules::addPoints(score, rules::kPointsLimit), target)) return 0.0;
  const int need = target - score;
  if (need < 0) return 1.0 - bustChance(rules::kDiceCount);  // any take beats it (not met in play)
  static const GainTable table = computeGainChances();
  // Gains are steps of 50, so gaining more than `need` is gaining more than its whole steps.
  return table[static_cast<std::size_t>(std::min(need / kPointStep, kLimitIndex))][rules::kDiceCount];
}

}  // namespace brax::strategy
