/*
 * Rebuilds a ScreenView from a Display by comparing fixed texts at fixed cells and sampling single
 * pixels. readScreenView names the screen from its heading, then calls the readers for that
 * screen, each filling its own fields of a fresh view. Nothing is kept between calls, so finding
 * what changed is left to the caller. The order of the heading tests matters, because the first
 * match decides.
 */
#include "app/screen_view/screen_view.h"

#include "platform/screen_cells.h"
#include "screens/board_layout.h"
#include "screens/screen_layout.h"
#include "screens/screen_texts.h"

namespace brax {

namespace {

constexpr int kMaxPlayers = 6;
constexpr int kNameLength = 8;  // a name's cells on the setup and on the score panel

bool shows(const Display& display, const PlacedText& placed) {
  const int length = static_cast<int>(placed.text.size());
  // Exactly as many cells as the text has are compared, so whatever stands after them does not
  // matter.
  return shownText(display, placed.row, placed.column, length) == placed.text;
}

std::string trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(' ');
  // An all-blank text must leave here, since substr would throw on npos.
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::string dialogLine(const Display& display, int row) {
  return trimmed(shownText(display, row, kDialogColumn, kDialogColumns));
}

bool isDigit(int code) { return code >= '0' && code <= '9'; }

/// The number written from (row, column) on as writeNumber writes it: a
/// blank for the sign, then the digits. -1 when no digit follows the blank.
int numberAt(const Display& display, int row, int column) {
  // Starting at -1 keeps "no digits" apart from a written 0. A blank followed by 350 runs through
  // 3, 35 and 350, and the first cell that is no digit, or the row's end, stops it.
  int number = -1;
  for (int c = column + 1; c <= kTextColumns && isDigit(shownCode(display, row, c)); ++c) {
    number = (number < 0 ? 0 : number * 10) + (shownCode(display, row, c) - '0');
  }
  return number;
}

void readDice(const Display& display, ScreenView& view) {
  for (int i = 1; i <= kDicePlaces; ++i) {
    // The layout counts places from 1, the arrays from 0: place 1 goes to rolling[0].
    view.rolling[static_cast<std::size_t>(i - 1)] = faceShownAt(display, kRollingSquareX, rollingSquareY(i));
    view.kept[static_cast<std::size_t>(i - 1)] = faceShownAt(display, keptSlotX(i), keptSlotY(i));
    view.marked[static_cast<std::size_t>(i - 1)] =
        display.pixel(kMarkerX + kMarkerInside.x, markerY(i) + kMarkerInside.y) == kBoardWhite;
  }
}

void readScorePanel(const Display& display, ScreenView& view) {
  for (int j = 1; j <= kMaxPlayers; ++j) {
    const std::string name = trimmed(shownText(display, scoreRow(j), kScoreNameColumn, kNameLength));
    // Stopping at the first blank name keeps scores[j - 1] the line of player j.
    if (name.empty()) break;
    view.scores.push_back({name, numberAt(display, scoreRow(j), kScoreColumn)});
    // The turn points stand at column 72 of the player's row on every pass
    // of the turn, their first digit after the blank of the sign; at the
    // start of each turn the other rows are wiped there.
    if (view.turnPlayer == 0) {
      const int points = numberAt(display, scoreRow(j), kTurnPointsColumn);
      // A shown 0 counts, so a turn without points yet still has its player. The first row with
      // digits wins.
      if (points >= 0) {
        view.turnPlayer = j;
        view.turnPoints = points;
      }
    }
  }
  view.winnerShown = shows(display, kWinnerMark);
}

void readSetup(const Display& display, ScreenView& view) {
  for (int i = 1; i <= kMaxPlayers; ++i) {
    // There is no break, so the last prompt wins: with those of players 1 and 2 both showing,
    // namePrompt is 2.
    if (shows(display, namePrompt(i))) view.namePrompt = i;
  }
  if (view.namePrompt == 0) return;
  // The letters, then the cursor after them.
  const std::string field = shownText(display, setupNameRow(view.namePrompt), kSetupNameColumn, kNameLength);
  for (char c : field) {
    // Anything but a capital ends the name, which keeps the cursor out of it.
    if (c < 'A' || c > 'Z') break;
    view.nameTyped += c;
  }
}

void readOrder(const Display& display, ScreenView& view) {
  for (int i = 1; i <= kMaxPlayers; ++i) {
    // A blank row is skipped, not taken as the end. Names in rows 1 and 3 give orderNames 3 and an
    // empty second entry, so orderList[i - 1] stays row i.
    if (shownCode(display, orderNameRow(i), kOrderNameColumn) == ' ') continue;
    view.orderNames = i;
    view.orderList.resize(static_cast<std::size_t>(i));
    view.orderList.back() = trimmed(shownText(display, orderNameRow(i), kOrderNameColumn, kNameLength));
  }
  view.continueShown = shows(display, kOrderContinue);
}

}  // namespace

const char* screenName(Screen screen) {
  switch (screen) {
    case Screen::unknown: return "unknown";
    case Screen::title: return "title";
    case Screen::setup: return "setup";
    case Screen::orderThrows: return "playing order";
    case Screen::orderFound: return "order found";
    case Screen::board: return "board";
    case Screen::quitDialog: return "quit dialog";
    case Screen::playAgain: return "play-again dialog";
    case Screen::closing: return "closing screen";
  }
  return "?";
}

int faceShownAt(const Display& display, int x, int y) {
  unsigned pips = 0;
  for (int spot = 0; spot < kPipSpots; ++spot) {
    const Point centre = kPipCentres[static_cast<std::size_t>(spot)];
    if (display.pixel(x + centre.x, y + centre.y) == kBoardDark) pips |= pipBit(static_cast<PipSpot>(spot));
  }
  // The pips must equal a face's set exactly. The search starts at 1, so a square with no dark
  // centres falls through to 0.
  for (int face = 1; face <= 6; ++face) {
    if (kFacePips[static_cast<std::size_t>(face)] == pips) return face;
  }
  return 0;
}

ScreenView readScreenView(const Display& display) {
  ScreenView view;
  // Text mode is settled here: without the closing title the screen stays unknown, and the
  // graphics headings are not tried.
  if (display.screenMode() == ScreenMode::text) {
    if (shows(display, kClosingTitle)) {
      view.screen = Screen::closing;
      view.closingTitle = kClosingTitle.text;
    }
    return view;
  }
  if (shows(display, kScoresHeading)) {
    view.screen = Screen::board;
    // The board's heading still shows under a dialog, so the dialogs are tested after it and
    // refine the result; the play-again question wins if both show.
    if (shows(display, kQuitQuestion)) view.screen = Screen::quitDialog;
    if (shows(display, kPlayAgainQuestion)) view.screen = Screen::playAgain;
    if (view.screen != Screen::board) {
      view.message = dialogLine(display, kDialogMessageRow);
      view.question = dialogLine(display, kDialogQuestionRow);
    }
    readDice(display, view);
    readScorePanel(display, view);
  } else if (const bool throws = shows(display, kOrderThrowsHeading); throws || shows(display, kOrderFoundHeading)) {
    view.screen = throws ? Screen::orderThrows : Screen::orderFound;
    readOrder(display, view);
  } else if (shows(display, kCountPrompt)) {
    view.screen = Screen::setup;
    readSetup(display, view);
  } else if (shows(display, kTitleVersion)) {
    view.screen = Screen::title;
  }
  return view;
}

}  // namespace brax
