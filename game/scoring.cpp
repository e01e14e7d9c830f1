/*
 * Moves scoring dice from the rolling column to the kept area and adds their points to the turn.
 * pickDie and dieScores both judge a die by how often its value shows in the whole column, so the
 * two agree on what can be taken.
 */
#include "game/scoring.h"

#include "game/rules.h"
#include "game/state.h"
#include "platform/pc.h"
#include "screens/board_geometry.h"
#include "screens/board_layout.h"

namespace brax {

namespace {
// Draws before advancing, so keptSlot names the next slot to fill.
void keepFace(int value) {
  drawDieFace(value, keptSlotX(game.keptSlot), keptSlotY(game.keptSlot));
  ++game.keptSlot;
}
}  // namespace

int countFace(int face) {
  if (face < 1 || face > 6) return 0;
  return rules::countFaces(game.dice)[static_cast<std::size_t>(face)];
}

bool dieScores(int position) {
  const int value = game.dice[position];
  if (value == 0) return false;
  return rules::dieScores(value, countFace(value));
}

void pickDie(int position) {
  auto& dice = game.dice;
  const int value = dice[position];
  if (value == 0) return;  // an empty place, or position 0: nothing changes, not even the phase
  const int count = countFace(value);
  if (count < rules::kSetSize) {
    // With two 5s showing, one pick takes one die for 50 and leaves the other.
    if (rules::takenBy(value, count) == 1) {
      game.pickScored = 1;
      blankRollingSquare(position);
      keepFace(value);
      game.turnPoints = saturatingAdd(game.turnPoints, rules::pointsOf(value, count));
      dice[position] = 0;
      --game.diceLeft;
    }
  } else {
    game.pickScored = 1;
    for (int place = 1; place <= 6; ++place) {
      if (dice[place] == value) blankRollingSquare(place);
    }
    for (int k = 0; k < count; ++k) keepFace(value);
    for (int place = 1; place <= 6; ++place) {
      if (dice[place] == value) dice[place] = 0;
    }
    // Four 2s give 200 doubled once, 400.
    game.turnPoints = saturatingAdd(game.turnPoints, rules::pointsOf(value, count));
    game.diceLeft = static_cast<std::int16_t>(game.diceLeft - count);
  }
  // rollDice resets pickScored, so picking a worthless die after a scoring one still leaves
  // kPhaseMayRoll.
  game.turnPhase = game.pickScored == 1 ? kPhaseMayRoll : kPhaseRolled;
}

}  // namespace brax
