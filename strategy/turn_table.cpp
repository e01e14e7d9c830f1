/*
 * Solves one turn by working back from high turn points to low, comparing accepting with throwing
 * for each number of dice. Above a cap accepting is taken as best, which gives the recursion its
 * starting values. Throws are read from flattened outcome lists, and each value carries a slope
 * telling how it moves with the worth of a bust. solve must run before the values are read.
 */
#include "strategy/turn_table.h"

#include <algorithm>
#include <array>

#include "game/rules.h"
#include "strategy/throw_outcomes.h"

namespace brax::strategy {

namespace {

/// The outcomes of a throw of n dice, flattened for the inner loop: each take
/// by the steps of points it adds and the dice thrown after it.
struct FlatTake {
  int steps;
  int next;
};
// The group's takes are the count entries of FlatThrow::takes beginning at first.
struct FlatGroup {
  double chance;
  int first, count;
};
struct FlatThrow {
  double bust = 0;
  std::vector<FlatGroup> groups;
  std::vector<FlatTake> takes;
};

// The index is used as given, so dice must be 1 to 6.
const FlatThrow& flatThrow(int dice) {
  static const std::array<FlatThrow, 7> table = [] {
    std::array<FlatThrow, 7> all{};
    for (int n = 1; n <= rules::kDiceCount; ++n) {
      const ThrowOutcomes& outcomes = throwOutcomes(n);
      FlatThrow& flat = all[static_cast<std::size_t>(n)];
      flat.bust = outcomes.bustChance;
      for (const OutcomeGroup& group : outcomes.groups) {
        flat.groups.push_back({group.chance, static_cast<int>(flat.takes.size()), static_cast<int>(group.takes.size())});
        for (const Take& take : group.takes) {
          flat.takes.push_back({take.points / kPointStep, diceToThrowAfter(n - take.dice)});
        }
      }
    }
    return all;
  }();
  return table[static_cast<std::size_t>(dice)];
}

}  // namespace

/// How much an accept may fall short of a sure win and still be best: bust(6) * (1 - ends.bust).
double acceptRoom(const TurnEnds& ends) { return bustChance(rules::kDiceCount) * (1.0 - ends.bust); }

// Walks down to the highest index whose accept value falls short of the bound: if 40 falls short
// and nothing above it does, the cap is 40. The negated comparison also stops on a NaN. The result
// stays below kLimitIndex, leaving at least one index above the cap.
int capIndex(const TurnEnds& ends) {
  const double bound = 1.0 - acceptRoom(ends) * kCapMargin;
  for (int k = kLimitIndex; k >= 1; --k) {
    if (!(ends.accept[static_cast<std::size_t>(k)] >= bound)) return std::min(k, kLimitIndex - 1);
  }
  return 0;
}

// Gives the largest shortfall above the cap as a share of acceptRoom; at 1 or less, the accepts
// there stay within that room.
double capCheck(const TurnEnds& ends) {
  double worst = 0;
  for (int k = ends.top + 1; k <= kLimitIndex; ++k) {
    worst = std::max(worst, (1.0 - ends.accept[static_cast<std::size_t>(k)]) / acceptRoom(ends));
  }
  return worst;
}

// The slope is the derivative of the value by ends_.bust with the choices held fixed, which is the
// chance that the turn ends in a bust. An accept adds 0 to it and a bust its full chance.
void TurnTable::evaluateThrow(int k, int dice, double& value, double& slope) const {
  const FlatThrow& flat = flatThrow(dice);
  value = flat.bust * ends_.bust;
  slope = flat.bust;
  for (const FlatGroup& group : flat.groups) {
    double bestValue = kRefused;
    std::size_t bestSlot = 0;
    for (int i = group.first; i < group.first + group.count; ++i) {
      const FlatTake& take = flat.takes[static_cast<std::size_t>(i)];
      const std::size_t s = slot(addSteps(k, take.steps), take.next);
      if (best_[s] > bestValue) {
        bestValue = best_[s];
        bestSlot = s;
      }
    }
    value += group.chance * bestValue;
    slope += group.chance * bestSlope_[bestSlot];
  }
}

void TurnTable::solve(TurnEnds ends) {
  ends_ = std::move(ends);
  ends_.accept.resize(kLimitIndex + 1, kRefused);
  ends_.top = std::clamp(ends_.top, -1, kLimitIndex - 1);
  const std::size_t size = slot(kLimitIndex, 7) + 1;
  best_.assign(size, 0.0);
  bestSlope_.assign(size, 0.0);
  throw_.assign(size, kRefused);
  throwSlope_.assign(size, 0.0);
  // Slopes stay 0 here because an accept does not depend on the bust value. The throw entries stay
  // kRefused, so throwValue and throwSlope work them out on request above the cap.
  for (int k = kLimitIndex; k > ends_.top; --k) {
    for (int dice = 1; dice <= rules::kDiceCount; ++dice) best_[slot(k, dice)] = acceptValue(k);
  }
  // Must run downwards: takes add points, so a throw at k reads best values at higher indexes.
  // From k = 10, a take of 100 points reads index 12.
  for (int k = ends_.top; k >= 0; --k) {
    for (int dice = 1; dice <= rules::kDiceCount; ++dice) {
      double value = 0, slope = 0;
      evaluateThrow(k, dice, value, slope);
      const std::size_t s = slot(k, dice);
      throw_[s] = value;
      throwSlope_[s] = slope;
      // A tie goes to accepting, the same rule as in acceptBeatsThrow.
      if (acceptValue(k) >= value) {
        best_[s] = acceptValue(k);
        bestSlope_[s] = 0;
      } else {
        best_[s] = value;
        bestSlope_[s] = slope;
      }
    }
  }
}

double TurnTable::throwValue(int k, int dice) const {
  if (k <= ends_.top) return throw_[slot(k, dice)];
  double value = 0, slope = 0;
  // Points past the table are valued as at its last index.
  evaluateThrow(std::min(k, kLimitIndex), dice, value, slope);
  return value;
}

double TurnTable::throwSlope(int k, int dice) const {
  if (k <= ends_.top) return throwSlope_[slot(k, dice)];
  double value = 0, slope = 0;
  evaluateThrow(std::min(k, kLimitIndex), dice, value, slope);
  return slope;
}

bool TurnTable::acceptBeatsThrow(int k, int dice) const { return acceptValue(k) >= throwValue(k, dice); }

}  // namespace brax::strategy
