#pragma once
// One turn solved as a decision problem: given what each way of ending the
// turn is worth (a bust, an accept at every turn-points value), the best
// value of every state of the turn, taken from the highest turn points down
// (points only grow within a turn, so each state needs only states above it).
// The same table serves expected points (a bust is worth 0, an accept its
// points) and chances to win (a bust is worth the opponent's turn, an accept
// the game after it).

#include <limits>
#include <vector>

#include "strategy/points.h"

namespace brax::strategy {

/// The value of an accept that the rules refuse at these turn points.
constexpr double kRefused = -std::numeric_limits<double>::infinity();

/// What ending the turn is worth.
struct TurnEnds {
  double bust = 0;              // a throw that busts
  std::vector<double> accept;   // by turn-points index 0..kLimitIndex; kRefused where refused
  /// Above this index the turn is taken to accept, which must be allowed
  /// there: the caller caps the table where accepting is provably best.
  int top = kLimitIndex - 1;
};

/// The cap of a turn played for a chance to win (every value at most 1): a
/// throw of n dice busts with bust(n) >= bust(6), the least bust chance,
/// and wins at most everything otherwise, so it is worth at most
/// 1 - bust(6) * (1 - ends.bust). Wherever an accept is worth that much,
/// accepting is best. The cap is the highest turn-points index whose accept
/// is worth less than the bound taken with a margin (kCapMargin on the
/// bust's part, as the solver still refines the bust's worth): every state
/// above it accepts.
constexpr double kCapMargin = 0.5;
int capIndex(const TurnEnds& ends);

/// After solving: the largest share of the bound's room, (1 - accept) /
/// (bust(6) * (1 - ends.bust)), over the accepts above the cap. At most 1
/// proves the cap for these ends.
double capCheck(const TurnEnds& ends);

class TurnTable {
 public:
  /// Solves every state with turn-points index 0..ends.top.
  void solve(TurnEnds ends);

  /// Free to throw `dice` (1..6) dice or to accept with turn-points index k:
  /// the value of the better of the two under best play afterwards.
  double best(int k, int dice) const { return best_[slot(k, dice)]; }
  /// How `best` changes with the value of a bust: the chance that the turn
  /// ends in a bust under the best choices (the value is linear in it while
  /// the choices stay).
  double bestSlope(int k, int dice) const { return bestSlope_[slot(k, dice)]; }
  /// The value of throwing `dice` dice now, with turn-points index k, and
  /// how it changes with the value of a bust.
  double throwValue(int k, int dice) const;
  double throwSlope(int k, int dice) const;
  double acceptValue(int k) const { return ends_.accept[static_cast<std::size_t>(k)]; }
  bool acceptBeatsThrow(int k, int dice) const;
  const TurnEnds& ends() const { return ends_; }

 private:
  static std::size_t slot(int k, int dice) { return static_cast<std::size_t>(k) * 8 + static_cast<std::size_t>(dice); }
  /// Throwing from k: the value and its slope, from the states above k.
  void evaluateThrow(int k, int dice, double& value, double& slope) const;

  TurnEnds ends_;
  std::vector<double> best_, bestSlope_, throw_, throwSlope_;
};

}  // namespace brax::strategy
