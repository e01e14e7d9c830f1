#pragma once
// Situations of a two-player game for the strategy's tests.

#include "strategy/decision.h"

namespace brax::strategy::situations {

/// The mover (seat 0) with `mover` points against `other`, at the start of a turn.
inline Situation twoPlayers(int mover, int other) {
  Situation s;
  s.playerCount = 2;
  s.scores = {mover, other};
  return finalRoundFromScores(s);
}

/// The mover with `score` against 0, the column showing `shown`.
inline Situation withColumn(int score, Column shown, int diceLeft, int turnPoints, bool taken) {
  Situation s = twoPlayers(score, 0);
  s.shown = shown;
  s.diceLeft = diceLeft;
  s.turnPoints = turnPoints;
  s.takenSinceThrow = taken;
  return s;
}

}  // namespace brax::strategy::situations
