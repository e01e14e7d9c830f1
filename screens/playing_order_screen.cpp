// The playing-order screens: names at the left of white dice, the heading at
// the top and the continue line at the foot.

#include "screens/playing_order_screen.h"

#include <string_view>

#include "game/state.h"
#include "platform/pc.h"
#include "screens/board_geometry.h"
#include "screens/screen_layout.h"
#include "screens/screen_texts.h"
#include "screens/text_layout.h"

namespace brax {

namespace {

// Paints the playing-order screens from game.players; throwing, sorting and waiting are left to
// the caller. A record's die must be shown before its throw, since showPlayerDie fills the square
// and would cover the face.
constexpr int kHeadingColour = 5;
constexpr int kNameColour = 8;
constexpr int kDieLeft = 300, kDieRight = 340;
constexpr int kDieColour = 15, kDieFrameColour = 7;

// Player 1's square runs from y 60 to 90, player 2's from 100 to 130.
int dieTop(int player) { return 40 * player + 20; }

}  // namespace

void showThrowScreen() {
  mouseHide();
  clearScreen();
  setTextColour(kHeadingColour, kOrderBackground);
  writeAt(kOrderThrowsHeading);
  setTextColour(kNameColour);
}

void showPlayerDie(int i) {
  writeAt(orderNameRow(i), kOrderNameColumn, game.players[i].name);
  fillBox(kDieLeft, dieTop(i), kDieRight, dieTop(i) + 30, kDieColour);
  drawBox(kDieLeft - 1, dieTop(i) - 1, kDieRight + 1, dieTop(i) + 31, kDieFrameColour);
}

void showThrow(int i, int face) { drawDieFace(face, kDieLeft, dieTop(i)); }

void showContinuePrompt() {
  setTextColour(kHeadingColour);
  writeAt(kOrderContinue);
}

void showOrderScreen() {
  clearScreen();
  // No colour is set first, so the heading takes the current foreground, kHeadingColour if
  // showContinuePrompt set it last.
  writeAt(kOrderFoundHeading);
  setTextColour(kNameColour);
  for (int i = 1; i <= game.playerCount; ++i) {
    showPlayerDie(i);
    // Needs the throw still in score, so scores may be reset only afterwards.
    showThrow(i, game.players[i].score);
  }
}

}  // namespace brax
