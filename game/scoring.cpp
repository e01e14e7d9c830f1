#include "game/scoring.h"

#include "game/state.h"
#include "platform/pc.h"
#include "screens/board_geometry.h"
#include "screens/board_layout.h"

namespace brax {

namespace {
constexpr int kSetSize = 3;          // three or more of a value are taken together
constexpr int kLoneOnePoints = 100;
constexpr int kLoneFivePoints = 50;
constexpr int kThreeOnesPoints = 1000;  // ones are worth ten times their face in a set

/// Points of n >= 3 dice of value v: the set of three, doubled for every die beyond it.
int setPoints(int value, int count) {
  const int three = value == 1 ? kThreeOnesPoints : value * 100;
  return three << (count - kSetSize);
}

void keepFace(int value) {
  drawDieFace(value, keptSlotX(game.keptSlot), keptSlotY(game.keptSlot));
  ++game.keptSlot;
}
}  // namespace

int countFace(int face) {
  int count = 0;
  for (int place = 1; place <= 6; ++place) {
    if (game.dice[place] == face) ++count;
  }
  return count;
}

bool dieScores(int position) {
  const int value = game.dice[position];
  if (value == 0) return false;
  return value == 1 || value == 5 || countFace(value) >= kSetSize;
}

void pickDie(int position) {
  auto& dice = game.dice;
  const int value = dice[position];
  if (value == 0) return;  // an empty place, or position 0: nothing changes, not even the phase
  const int count = countFace(value);
  if (count < kSetSize) {
    if (value == 1 || value == 5) {
      game.pickScored = 1;
      blankRollingSquare(position);
      keepFace(value);
      game.turnPoints = saturatingAdd(game.turnPoints, value == 1 ? kLoneOnePoints : kLoneFivePoints);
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
    game.turnPoints = saturatingAdd(game.turnPoints, setPoints(value, count));
    game.diceLeft = static_cast<std::int16_t>(game.diceLeft - count);
  }
  game.turnPhase = game.pickScored == 1 ? kPhaseMayRoll : kPhaseRolled;
}

}  // namespace brax
