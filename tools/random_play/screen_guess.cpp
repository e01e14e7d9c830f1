#include "tools/random_play/screen_guess.h"

#include "screens/board_layout.h"
#include "screens/screen_layout.h"

namespace brax::robustness {

namespace {

// Each screen puts its own display colour into palette entry 0.
constexpr int kBoardGround = kBoardPaleBlue;
// A dialog's outline (its two sides) and its shadow (below left of the
// outline) are drawn in dark grey where the board is cyan.
struct Spot {
  int x, y;
};
constexpr Spot kDialogSpots[] = {
    {kDialogOutline.x1, 280}, {kDialogOutline.x2, 280}, {kDialogShadow.x1 + 4, kDialogShadow.y2 - 5}};

bool dialogShown(const Display& display) {
  for (const Spot& spot : kDialogSpots) {
    if (display.pixel(spot.x, spot.y) != kBoardDark) return false;
  }
  return true;
}

}  // namespace

Screen guessScreen(const Pc& machine, const GameState& state) {
  const Display& display = machine.display;
  if (display.screenMode() == ScreenMode::text) return Screen::closing;
  switch (display.palette()[0]) {
    case kBoardGround:
      if (!dialogShown(display)) return Screen::board;
      if (display.textCell(kDialogQuestionRow, kPlayAgainColumn).character == 'P') return Screen::playAgainDialog;
      return display.textCell(kDialogQuestionRow, kQuitQuestionColumn).character == 'A' ? Screen::quitDialog
                                                                                  : Screen::board;
    case kOrderBackground:
      return Screen::rollOrder;
    case kSetupBackground:
      return state.playerCount == 0 ? Screen::playerCount : Screen::names;
    default:
      return Screen::title;
  }
}

const char* screenName(Screen screen) {
  switch (screen) {
    case Screen::title: return "title";
    case Screen::playerCount: return "player count";
    case Screen::names: return "names";
    case Screen::rollOrder: return "playing order";
    case Screen::board: return "board";
    case Screen::quitDialog: return "quit dialog";
    case Screen::playAgainDialog: return "play-again dialog";
    case Screen::closing: return "closing screen";
  }
  return "?";
}

}  // namespace brax::robustness
