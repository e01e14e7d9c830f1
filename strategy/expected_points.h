#pragma once
// The expected points of one turn: the choices that make the points a turn
// banks largest on average, for a player below the entry mark (who banks
// nothing until the turn reaches it) and one at or above it.

#include "strategy/decision.h"
#include "strategy/turn_table.h"

namespace brax::strategy {

/// The turn solved for expected points banked by a player with `score`:
/// a bust banks 0, an accept its turn points, allowed from the entry mark
/// on. Computed once per distinct entry need and kept.
const TurnTable& expectedPointsTable(int score);

/// The expected points of a best turn from its start.
double expectedTurnPoints(int score);

/// The least turn points at which accepting is at least as good as throwing
/// `dice` dice, for a player at or above the entry mark: accepting is best
/// from there up to the points limit (checked: otherwise -1).
int acceptThreshold(int dice);

/// The turn that only a win matters in, with nobody after: each accept that
/// the rules allow is worth 1 (the final round of two players), a bust 0.
TurnTable beatTable(const Situation& situation);

/// The steady level: best expected points; in the final round the best
/// chance to beat the score to beat.
class ExpectedPointsPlayer : public Advisor {
 public:
  Advice advise(const Situation& situation) override;
};

}  // namespace brax::strategy
