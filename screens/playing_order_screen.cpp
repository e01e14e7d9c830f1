// The playing-order screens: names at the left of white dice, the heading at
// the top and the continue line at the foot.

#include "screens/playing_order_screen.h"

#include <string_view>

#include "game/state.h"
#include "platform/pc.h"
#include "screens/board_geometry.h"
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
constexpr std::string_view kContinueText = "PRESS ANY KEY OR MOUSE BUTTON TO CONTINUE";

int nameRow(int player) { return 5 * player + 5; }
int dieTop(int player) { return 40 * player + 20; }

}  // namespace

void showThrowScreen() {
  mouseHide();
  clearScreen();
  setTextColour(kHeadingColour, kBackground);
  writeAt(kHeadingRow, kHeadingColumn, "PRESS ANY KEY OR MOUSE BUTTON FOR YOUR ROLL");
  setTextColour(kNameColour);
}

void showPlayerDie(int i) {
  writeAt(nameRow(i), kNameColumn, game.players[i].name);
  fillBox(kDieLeft, dieTop(i), kDieRight, dieTop(i) + 30, kDieColour);
  drawBox(kDieLeft - 1, dieTop(i) - 1, kDieRight + 1, dieTop(i) + 31, kDieFrameColour);
}

void showThrow(int i, int face) { drawDieFace(face, kDieLeft, dieTop(i)); }

void showContinuePrompt() {
  setTextColour(kHeadingColour);
  writeAt(kContinueRow, kContinueColumn, kContinueText);
}

void showOrderScreen() {
  clearScreen();
  writeAt(kHeadingRow, kHeadingColumn, "THIS IS THE ORDER IN WHICH YOU WILL ROLL");
  setTextColour(kNameColour);
  for (int i = 1; i <= game.playerCount; ++i) {
    showPlayerDie(i);
    showThrow(i, game.players[i].score);
  }
}

}  // namespace brax
