#include "tools/random_play/screen_guess.h"

namespace brax::robustness {

namespace {

// Each screen puts its own display colour into palette entry 0.
constexpr int kSetupGround = 9;
constexpr int kRollOrderGround = 6;
constexpr int kBoardGround = 15;
// A dialog's outline and shadow are drawn in attribute 8 where the board is cyan.
constexpr int kDialogFrame = 8;
struct Spot {
  int x, y;
};
constexpr Spot kDialogSpots[] = {{111, 280}, {328, 280}, {105, 325}};
// The question's first letter: "ARE YOU SURE?" at row 34, column 22; "Play again?" at column 23.
constexpr int kQuestionRow = 34, kQuitQuestionColumn = 22, kPlayAgainColumn = 23;

bool dialogShown(const Display& display) {
  for (const Spot& spot : kDialogSpots) {
    if (display.pixel(spot.x, spot.y) != kDialogFrame) return false;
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
      if (display.textCell(kQuestionRow, kPlayAgainColumn).character == 'P') return Screen::playAgainDialog;
      return display.textCell(kQuestionRow, kQuitQuestionColumn).character == 'A' ? Screen::quitDialog
                                                                                  : Screen::board;
    case kRollOrderGround:
      return Screen::rollOrder;
    case kSetupGround:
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
