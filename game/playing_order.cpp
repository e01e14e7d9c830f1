// The playing order: each player throws one die, the records are put in
// order of the throws, highest first, and shown once more in that order.
// The throws live in the score fields until all six are set to 0.

#include "game/playing_order.h"

#include <cstdint>

#include "game/die_throw.h"
#include "game/ranking.h"
#include "game/state.h"
#include "platform/keyboard.h"
#include "platform/pc.h"
#include "screens/closing_screen.h"
#include "screens/mouse_buttons.h"
#include "screens/playing_order_screen.h"

namespace brax {

namespace {

// Polls until a key is read or the left button is down; it does not wait
// for the button to be released.
void waitForKeyOrClick() {
  bool down = false;
  do {
    game.keyInput = readKey();
    mouseRead();
    down = leftButtonDown();
  } while (game.keyInput.empty() && !down);
}

void waitToContinue() {
  showContinuePrompt();
  waitForKeyOrClick();
  if (game.keyInput == kEscKey) closingScreen();
}

}  // namespace

void chooseRollOrder() {
  // The click on YES that answered "Play again?" is still down when this
  // screen begins; one click must not also throw the first player's die, so
  // the throws begin once the button is up and take a new press (or a key).
  waitForButtonRelease();
  showThrowScreen();
  for (int i = 1; i <= game.playerCount; ++i) {
    showPlayerDie(i);
    waitForKeyOrClick();
    // One click throws once: the next player's wait starts after the release.
    waitForButtonRelease();
    if (!game.keyInput.empty() && game.keyInput[0] == kEscKey[0]) closingScreen();
    const int face = throwDie();
    game.players[i].score = static_cast<std::int16_t>(face);
    showThrow(i, face);
  }
  waitToContinue();
  sortPlayersByScore();
  showOrderScreen();
  waitToContinue();
  // The board is drawn next, on a blank screen.
  clearScreen();
  for (int i = 1; i <= 6; ++i) game.players[i].score = 0;
}

}  // namespace brax
