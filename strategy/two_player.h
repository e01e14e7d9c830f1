#pragma once
// The exact two-player game: the chance that the player to move wins, for
// every pair of scores at the start of a turn, when both play to win.
//
// Scores only grow, so the pairs are solved in order of their sum, from the
// highest down: an accept leads to a pair of larger sum, already solved, and
// each turn is acyclic given what it can end in. Only a bust keeps the sum:
// (a, b) and (b, a) lead to each other, and are solved together by policy
// iteration (values are linear in the bust's worth while the choices stay).

#include <cstddef>
#include <vector>

#include "game/rules.h"
#include "strategy/turn_table.h"

namespace brax::strategy {

/// Policy iteration stops when neither chance of a pair moves by more than this.
constexpr double kPairTolerance = 1e-13;

/// The turn-start chances of the mover, for scores 0 .. finishingScore - 50
/// in steps of 50. The finishing score is the game's; a smaller one gives a
/// shorter game that the tests solve and simulate in moments.
class TwoPlayerTable {
 public:
  explicit TwoPlayerTable(int finishingScore = rules::kFinishingScore);
  int finishingScore() const { return finishingScore_; }
  /// How many scores each side has: finishingScore / 50.
  int steps() const { return steps_; }
  /// The mover's chance with `moverScore` against `otherScore` (multiples of 50 below the finishing score).
  double chance(int moverScore, int otherScore) const { return values_[at(moverScore, otherScore)]; }
  void setChance(int moverScore, int otherScore, double chance) { values_[at(moverScore, otherScore)] = chance; }
  const std::vector<double>& values() const { return values_; }
  std::vector<double>& values() { return values_; }

 private:
  std::size_t at(int moverScore, int otherScore) const {
    return static_cast<std::size_t>(moverScore / 50) * static_cast<std::size_t>(steps_) + static_cast<std::size_t>(otherScore / 50);
  }
  int finishingScore_;
  int steps_;
  std::vector<double> values_;
};

/// What the mover's turn at (moverScore, otherScore) can end in: a bust
/// hands the turn over (worth 1 - `otherChance`, the other's chance at
/// (otherScore, moverScore)); an accept below the finishing score hands over
/// at the new pair, one at or above it starts the final round, in which the
/// other has one turn to beat it. The table is capped where accepting is
/// provably best (capIndex).
TurnEnds pairTurnEnds(const TwoPlayerTable& table, int moverScore, int otherScore, double otherChance, bool capped = true);
/// One entry of those ends: accepting with turn-points index k.
double pairAcceptValue(const TwoPlayerTable& table, int moverScore, int otherScore, int k);

struct SolveReport {
  double seconds = 0;
  int pairs = 0;
  int turnsSolved = 0;
  int mostIterations = 0;     // policy-iteration rounds of the slowest pair
  double capCheckWorst = 0;   // the largest capCheck with the solved chances: at most 1 proves every cap
  long long statesSolved = 0; // turn states (turn points, dice) evaluated in all
};

/// Solves the whole table with `threads` threads (1 in the browser).
/// Without the cap every turn is solved up to the points limit (the tests
/// show that this changes nothing).
TwoPlayerTable solveTwoPlayer(int finishingScore = rules::kFinishingScore, int threads = 1, SolveReport* report = nullptr,
                              bool capped = true);

}  // namespace brax::strategy
