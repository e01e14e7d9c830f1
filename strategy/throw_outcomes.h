#pragma once
// Every outcome of a throw of n dice with BRAX's dice, once: the multisets of
// faces with their chances, and what each lets the player set aside. Outcomes
// that allow the same takes are grouped, so a turn's table looks at each
// distinct choice once.

#include <array>
#include <vector>

#include "game/rules.h"

namespace brax::strategy {

/// One way to set dice aside after a throw (one or more picks), by what it
/// gives: the points and the number of dice it takes.
struct Take {
  int points = 0;
  int dice = 0;
  friend bool operator==(const Take&, const Take&) = default;
};

/// The dice to throw after a take leaves `left` dice in the column: all six
/// again once none is left (hot dice).
constexpr int diceToThrowAfter(int left) { return left == 0 ? rules::kDiceCount : left; }

/// Every distinct take that a column with these face counts allows: each
/// count of lone 1s and lone 5s (a face shown less than three times is taken
/// one die at a time), each set (three or more) whole or not, in every
/// combination with at least one die. A straight allows only its bonus with
/// all six dice. A bust allows none. Sorted, without repeats.
std::vector<Take> takesOf(const rules::FaceCounts& counts);

/// The chance that n = sum of counts dice thrown show exactly these counts.
double chanceOfCounts(const rules::FaceCounts& counts);

/// Outcomes of a throw of n dice that allow the same takes.
struct OutcomeGroup {
  double chance = 0;
  std::vector<Take> takes;
};

struct ThrowOutcomes {
  double bustChance = 0;
  std::vector<OutcomeGroup> groups;  // the scoring outcomes, grouped
  int multisets = 0;                 // how many multisets of faces n dice can show
};

/// The outcomes of throwing `dice` (1..6) dice, computed once.
const ThrowOutcomes& throwOutcomes(int dice);

/// The chance that a throw of `dice` (1..6) dice busts.
double bustChance(int dice);

}  // namespace brax::strategy
