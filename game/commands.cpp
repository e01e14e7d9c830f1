#include "game/commands.h"

#include <cstdint>
#include <string>

#include "game/rolling.h"
#include "game/rules.h"
#include "game/scoring.h"
#include "game/state.h"
#include "game/turn_endings.h"
#include "platform/keyboard.h"
#include "platform/pc.h"
#include "screens/board_layout.h"
#include "screens/dialogs.h"
#include "screens/key_text.h"

namespace brax {

namespace {
/// The place (1..6) whose pick band holds y strictly between its bounds, or 0 for none.
int pickBandAt(int y) {
  int place = 1;
  for (const Box& band : kPickBands) {
    if (band.y1 < y && y < band.y2) return place;
    ++place;
  }
  return 0;
}

/// Hot dice: every command first empties a full kept area.
void clearHotDice() {
  if (game.keptSlot == rules::kHotDiceSlot) clearKeptArea();
}

bool mayRoll() { return game.turnPhase == kPhaseStart || game.turnPhase == kPhaseMayRoll; }

void rollCommand() {
  if (game.diceLeft == 0) game.diceLeft = 6;
  game.turnPhase = kPhaseRolled;
  rollDice();
}

bool meetsEntryScore() {
  return rules::meetsEntry(game.players[game.currentPlayer].score, game.turnPoints);
}

/// 1..6 for exactly the digits "1".."6", else 0.
int keyPlace(const std::string& key) {
  if (key.size() == 1 && key[0] >= '1' && key[0] <= '6') return key[0] - '0';
  return 0;
}
}  // namespace

void onMouseCommand() {
  // The position of the main loop's latest read; the driver is not asked again.
  const int x = static_cast<std::int16_t>(mouseOut().cx);
  const int y = static_cast<std::int16_t>(mouseOut().dx);
  clearHotDice();
  if (strictlyInside(kRollButton, x, y) && mayRoll()) {
    rollCommand();
  } else if (strictlyInside(kQuitButton, x, y)) {
    confirmQuit();
  } else if (strictlyInside(kAcceptButton, x, y) && game.turnPhase == kPhaseMayRoll) {
    if (meetsEntryScore()) bankTurn();
  } else if (kMarkerStrip.x1 < x && x < kMarkerStrip.x2 && game.turnPhase >= kPhaseRolled) {
    const int place = pickBandAt(y);
    waitForButtonRelease();  // a held button picks once
    mouseHide();
    pickDie(place);
    mouseShow();
  }
}

void onKeyCommand() {
  mouseHide();
  clearHotDice();
  const std::string key = capitalised(game.keyInput);
  if (key == "R") {
    if (mayRoll()) rollCommand();
  } else if (key == "A") {
    if (meetsEntryScore() && game.turnPhase == kPhaseMayRoll) bankTurn();
  } else if (key == "Q" || key == kEscKey) {
    confirmQuit();
  } else if (game.turnPhase >= kPhaseRolled) {
    pickDie(keyPlace(game.keyInput));
  }
  mouseShow();
}

}  // namespace brax
