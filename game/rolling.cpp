#include "game/rolling.h"

#include <utility>

#include "game/die_throw.h"
#include "game/rules.h"
#include "game/scoring.h"
#include "game/state.h"
#include "game/turn_endings.h"
#include "platform/pc.h"
#include "screens/board_geometry.h"
#include "screens/board_layout.h"
#include "screens/images.h"

namespace brax {

namespace {

/// Insertion sort of places 1..diceLeft, lowest face on top; a die moves past
/// its neighbour only while the two are strictly out of order.
void sortThrow() {
  auto& dice = game.dice;
  for (int k = 1; k <= game.diceLeft - 1; ++k) {
    for (int j = k; j >= 1 && dice[j + 1] < dice[j]; --j) std::swap(dice[j], dice[j + 1]);
  }
}

void drawMarkers() {
  for (int place = 1; place <= 6; ++place) {
    if (dieScores(place)) putImage(kMarkerX, markerY(place), images.markerImage);
  }
}
}  // namespace

void rollDice() {
  waitForButtonRelease();  // a throw started by a click begins once the button is up
  mouseHide();
  game.pickScored = 0;
  clearMarkerStrip();
  for (int place = 1; place <= 6; ++place) blankRollingSquare(place);
  for (int place = 1; place <= 6; ++place) game.dice[place] = 0;

  // throwDie is 1 + floor(randomUnit * 5.4): the game's intended uneven die.
  for (int place = 1; place <= game.diceLeft; ++place) game.dice[place] = static_cast<std::int16_t>(throwDie());
  sortThrow();
  for (int place = 1; place <= game.diceLeft; ++place) {
    drawDieFace(game.dice[place], kRollingSquareX, rollingSquareY(place));
  }

  // The places above diceLeft were emptied, so the counts are the throw's.
  const rules::FaceCounts thrown = rules::countFaces(game.dice);
  game.bustPending = rules::isBust(thrown) ? 1 : 0;
  game.straightRolled = rules::isStraight(thrown) ? 1 : 0;
  if (game.bustPending == 1) {
    bustTurn();
  } else if (game.straightRolled == 1) {
    straightBonus();
    game.turnPoints = saturatingAdd(game.turnPoints, rules::kStraightBonus);
    game.keptSlot = 1;
    game.diceLeft = 6;
    game.turnPhase = kPhaseMayRoll;
  }
  // After a bust no die scores and after a straight the column is empty, so
  // markers appear only beside the dice of an ordinary throw.
  drawMarkers();
  mouseShow();
}

}  // namespace brax
