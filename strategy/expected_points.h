#pragma once
// The expected points of one turn: the choices that make the points a turn
// banks largest on average, for a player below the entry mark (who banks
// nothing until the turn reaches it) and one at or above it.

#include "game/rules.h"
#include "strategy/decision.h"
#include "strategy/turn_table.h"

namespace brax::strategy {

/// The turn solved for expected points banked by a player with `score`:
/// a bust banks 0, an accept its turn points, allowed from the entry mark
/// on and, for a level that wants more, from `leastAccept`. Computed once
/// for each least accept and kept (thread-safe).
const TurnTable& expectedPointsTable(int score, int leastAccept = 0);

/// The expected points of a best turn from its start.
double expectedTurnPoints(int score);

/// The least turn points at which accepting is at least as good as throwing
/// `dice` dice, for a player with `score`: accepting is best from there up
/// to the points limit, and throwing below it (checked: otherwise -1).
int acceptThreshold(int dice, int score = rules::kEntryScore);

/// The turn that only a win matters in, with nobody after: each accept that
/// the rules allow is worth 1 (the final round of two players), a bust 0.
TurnTable beatTable(const Situation& situation);

/// The steady level: best expected points; in the final round the best
/// chance to beat the score to beat. With a least accept above 0 it is the
/// bold level: no turn of fewer points is accepted (before the final round).
class ExpectedPointsPlayer : public Advisor {
 public:
  explicit ExpectedPointsPlayer(int leastAccept = 0) : leastAccept_(leastAccept) {}
  Advice advise(const Situation& situation) override;

 private:
  int leastAccept_;
  /// The final round's turn, solved once per turn: the mover's score and the score to beat.
  int beatFor_[2] = {-1, -1};
  TurnTable beat_;
};

}  // namespace brax::strategy
