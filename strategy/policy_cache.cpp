/*
 * Answers two-player decisions from turns solved once per pair of scores. The first request for a
 * pair solves a full turn table, squeezes it into a signed float per state and stores it; later
 * requests read the stored copy. The player compares stopping or throwing now with each take, and
 * hands the final round and other player counts to its fallback.
 */
#include "strategy/policy_cache.h"

#include <cmath>

#include "strategy/column_takes.h"
#include "strategy/throw_outcomes.h"
#include "strategy/turn_table.h"

namespace brax::strategy {

PolicyCache::PolicyCache(const TwoPlayerTable& table)
    : table_(table),
      policies_(static_cast<std::size_t>(table.steps()) * static_cast<std::size_t>(table.steps())),
      solved_(policies_.size()) {}

const TurnPolicy& PolicyCache::policy(int moverScore, int otherScore) {
  // Rows go by the mover's score: with 200 steps a side, 100 against 250 lands at 2 * 200 + 5 =
  // 405.
  const std::size_t at = static_cast<std::size_t>(moverScore / kPointStep) * static_cast<std::size_t>(table_.steps()) +
                         static_cast<std::size_t>(otherScore / kPointStep);
  // Callers wanting the same pair wait here until it is stored, while other pairs can be solved in
  // parallel. If the solve throws, the flag stays unset and the next caller tries again.
  std::call_once(solved_[at], [&] {
    TurnTable turn;
    turn.solve(pairTurnEnds(table_, moverScore, otherScore, table_.chance(otherScore, moverScore)));
    auto policy = std::make_unique<TurnPolicy>();
    // Read back from the turn, because solve may clamp the top it was given.
    policy->top = turn.ends().top;
    for (int k = 0; k <= policy->top; ++k) {
      for (int dice = 1; dice <= 6; ++dice) {
        const auto value = static_cast<float>(turn.best(k, dice));
        policy->best.push_back(turn.acceptBeatsThrow(k, dice) ? -value : value);
      }
    }
    policies_[at] = std::move(policy);
  });
  return *policies_[at];
}

std::size_t PolicyCache::bytes() const {
  std::size_t total = policies_.size() * sizeof(policies_[0]);
  for (const auto& policy : policies_) {
    if (policy) total += sizeof(TurnPolicy) + policy->best.capacity() * sizeof(float);
  }
  return total;
}

Action CachedPerfectPlayer::decide(const Situation& s) {
  requireValid(s);
  if (s.playerCount != 2 || s.finalRound) return fallback_.decide(s);
  const Stage stage = stageOf(s);
  if (stage == Stage::TurnStart) return {Move::Throw, 0};
  const int mover = s.moverScore();
  const int other = s.scores[static_cast<std::size_t>(1 - s.mover)];
  const TurnPolicy& policy = cache_.policy(mover, other);
  // Each take ends at (k, dice): worth the best of throwing and accepting there.
  struct Option {
    double value;
    bool accept;
  };
  auto optionAt = [&](int k, int dice) -> Option {
    if (k > policy.top) return {pairAcceptValue(cache_.table(), mover, other, k), true};
    // With k = 2 and 3 dice the entry is 2 * 6 + 2 = 14.
    const float v = policy.best[static_cast<std::size_t>(k) * 6 + static_cast<std::size_t>(dice - 1)];
    return {std::fabs(v), v < 0};
  };
  Option best{-1.0, false};
  Action action{Move::Throw, 0};
  const int k = indexOfPoints(s.turnPoints);
  if (stage == Stage::MayEnd) {
    best = optionAt(k, diceToThrowAfter(s.diceLeft));
    action = {best.accept ? Move::Accept : Move::Throw, 0};
  }
  for (const ColumnTake& take : columnTakes(s.shown)) {
    const Option option = optionAt(addSteps(k, take.points / kPointStep), diceToThrowAfter(s.diceLeft - take.dice));
    // The strict comparison keeps the earlier option on a tie, so stopping or throwing now wins
    // over an equal take.
    if (option.value > best.value) {
      best = option;
      action = {Move::Take, take.picks.front()};
    }
  }
  return action;
}

}  // namespace brax::strategy
