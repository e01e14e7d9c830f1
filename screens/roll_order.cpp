// The playing-order screen: each player throws one die, the records are
// put in order of the throws, highest first, and shown once more in that
// order. The throws live in the score fields until all six are set to 0.

#include "screens/roll_order.h"

#include <string_view>

#include "game/die_throw.h"
#include "game/ranking.h"
#include "game/state.h"
#include "platform/pc.h"
#include "screens/board_geometry.h"
#include "screens/closing_screen.h"
#include "screens/key_text.h"
#include "screens/text_layout.h"

namespace brax {

namespace {

constexpr int kHeadingColour = 5;
// Display colour 6 in palette entry 0 shows behind the whole cleared screen.
constexpr int kBackground = 6;
constexpr int kNameColour = 8;
constexpr int kHeadingRow = 3, kHeadingColumn = 20;
constexpr int kContinueRow = 40, kContinueColumn = 21;
constexpr int kNameColumn = 30;
constexpr int kDieLeft = 300, kDieRight = 340;
constexpr int kDieColour = 15, kDieFrameColour = 7;
// The low byte of BX holds the buttons.
constexpr int kButtonByte = 256;
constexpr std::string_view kContinueText = "PRESS ANY KEY OR MOUSE BUTTON TO CONTINUE";

int nameRow(int player) { return 5 * player + 5; }
int dieTop(int player) { return 40 * player + 20; }


// The name of record i and its die blank: a white square in a grey frame.
void showPlayer(int i) {
  writeAt(nameRow(i), kNameColumn, game.players[i].name);
  fillBox(kDieLeft, dieTop(i), kDieRight, dieTop(i) + 30, kDieColour);
  drawBox(kDieLeft - 1, dieTop(i) - 1, kDieRight + 1, dieTop(i) + 31, kDieFrameColour);
}

// Polls until a key is read or the left button is down; it does not wait
// for the button to be released.
void waitForKeyOrClick() {
  bool down = false;
  do {
    game.keyInput = readKey();
    mouseRead();
    down = isButtonDown(mouseOut().bx % kButtonByte, 0) != 0;
  } while (game.keyInput.empty() && !down);
}

void waitToContinue() {
  setTextColour(kHeadingColour);
  writeAt(kContinueRow, kContinueColumn, kContinueText);
  waitForKeyOrClick();
  if (game.keyInput == kEscKey) closingScreen();
}

}  // namespace

void chooseRollOrder() {
  mouseHide();
  clearScreen();
  setTextColour(kHeadingColour, kBackground);
  writeAt(kHeadingRow, kHeadingColumn, "PRESS ANY KEY OR MOUSE BUTTON FOR YOUR ROLL");
  setTextColour(kNameColour);
  for (int i = 1; i <= game.playerCount; ++i) {
    showPlayer(i);
    waitForKeyOrClick();
    // One click throws once: the next player's wait starts after the release.
    waitForButtonRelease();
    if (!game.keyInput.empty() && game.keyInput[0] == kEscKey[0]) closingScreen();
    const int face = throwDie();
    game.players[i].score = static_cast<std::int16_t>(face);
    drawDieFace(face, kDieLeft, dieTop(i));
  }
  waitToContinue();
  clearScreen();
  sortPlayersByScore();
  writeAt(kHeadingRow, kHeadingColumn, "THIS IS THE ORDER IN WHICH YOU WILL ROLL");
  setTextColour(kNameColour);
  for (int i = 1; i <= game.playerCount; ++i) {
    showPlayer(i);
    drawDieFace(game.players[i].score, kDieLeft, dieTop(i));
  }
  waitToContinue();
  clearScreen();
  for (int i = 1; i <= 6; ++i) game.players[i].score = 0;
}

}  // namespace brax
