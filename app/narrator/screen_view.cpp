/*
 * Tells which screen is up by looking for fixed texts at fixed places on the display.
 * readScreenView splits on the screen mode, then tries the dialog question, then the marks of the
 * other screens; the first match decides which reader fills in the further facts. Nothing is kept
 * between calls, and a display that matches nothing gives a view with its default fields.
 */
#include "app/narrator/screen_view.h"

#include "platform/screen_cells.h"
#include "screens/board_layout.h"
#include "screens/screen_layout.h"

namespace brax {

namespace {

// The game's own texts by which each screen is known, where the game writes them.
struct Mark {
  int row, column;
  const char* text;
};
constexpr Mark kClosingTitle{kClosingTitleRow, kClosingTitleColumn, "THANKS FOR PLAYING BRAX!"};
constexpr Mark kBoardHeading{kScoresHeadingRow, kScoresHeadingColumn, "SCORES"};
constexpr Mark kOrderThrows{kOrderHeadingRow, kOrderHeadingColumn, "PRESS ANY KEY OR MOUSE BUTTON FOR YOUR ROLL"};
constexpr Mark kOrderFound{kOrderHeadingRow, kOrderHeadingColumn, "THIS IS THE ORDER IN WHICH YOU WILL ROLL"};
constexpr Mark kOrderContinue{kOrderContinueRow, kOrderContinueColumn, "PRESS ANY KEY OR MOUSE BUTTON TO CONTINUE"};
constexpr Mark kPlayerCount{kCountRow, kCountPromptColumn, "HOW MANY PLAYERS:"};
constexpr Mark kTitleVersion{kTitleVersionRow, kTitleVersionColumn, "version"};
constexpr const char* kQuitQuestion = "ARE YOU SURE?";
constexpr const char* kPlayAgainQuestion = "Play again?";
constexpr const char* kNamePrompt = "NAME OF PLAYER";

constexpr int kMaxPlayers = 6;

// The mark's own length sets how many cells are read, so what stands to the right of it does not
// spoil the match.
bool shows(const Display& display, const Mark& mark) {
  const std::string text(mark.text);
  return shownText(display, mark.row, mark.column, static_cast<int>(text.size())) == text;
}

// Takes off blanks only. A line of nothing but blanks returns early, because substr would throw
// with npos as its start.
std::string trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::string dialogLine(const Display& display, int row) {
  return trimmed(shownText(display, row, kDialogColumn, kDialogColumns));
}

bool isDigit(int code) { return code >= '0' && code <= '9'; }

// The first row with a digit wins. With a playerCount of 0 the loop does not run and turnPlayer
// stays 0.
void readBoard(const Display& display, int playerCount, ScreenView& view) {
  // The turn points stand at column 72 of the player's row on every pass of
  // the turn, their first digit after the blank of the sign; at the start of
  // each turn the other rows are wiped there.
  for (int j = 1; j <= playerCount && j <= kMaxPlayers; ++j) {
    if (isDigit(shownCode(display, scoreRow(j), kTurnPointsColumn + 1))) {
      view.turnPlayer = j;
      return;
    }
  }
}

void readSetup(const Display& display, ScreenView& view) {
  const std::string prompt(kNamePrompt);
  for (int i = 1; i <= kMaxPlayers; ++i) {
    // No break here: a later match overwrites an earlier one, so with prompts for players 1, 2 and
    // 3 on the screen the result is 3.
    if (shownText(display, setupNameRow(i), kNamePromptColumn, static_cast<int>(prompt.size())) == prompt) view.namePrompt = i;
  }
}

void readOrder(const Display& display, ScreenView& view) {
  for (int i = 1; i <= kMaxPlayers; ++i) {
    // The last filled row stands for the count, which holds as long as the names are written from
    // the top without a gap.
    if (shownCode(display, orderNameRow(i), kOrderNameColumn) != ' ') view.orderNames = i;
  }
  view.continueShown = shows(display, kOrderContinue);
}

}  // namespace

ScreenView readScreenView(const Display& display, int playerCount) {
  ScreenView view;
  if (display.screenMode() == ScreenMode::text) {
    if (shows(display, kClosingTitle)) {
      view.screen = Screen::closing;
      view.closingTitle = kClosingTitle.text;
    }
    return view;
  }
  const std::string question = dialogLine(display, kDialogQuestionRow);
  // Asked before the marks below, so that a dialog is reported even if a heading such as SCORES
  // still shows around it.
  if (question == kQuitQuestion || question == kPlayAgainQuestion) {
    view.screen = question == kQuitQuestion ? Screen::quitDialog : Screen::playAgain;
    view.message = dialogLine(display, kDialogMessageRow);
    view.question = question;
    return view;
  }
  if (shows(display, kBoardHeading)) {
    view.screen = Screen::board;
    readBoard(display, playerCount, view);
  } else if (shows(display, kOrderThrows)) {
    view.screen = Screen::orderThrows;
    readOrder(display, view);
  } else if (shows(display, kOrderFound)) {
    view.screen = Screen::orderFound;
    readOrder(display, view);
  } else if (shows(display, kPlayerCount)) {
    view.screen = Screen::setup;
    readSetup(display, view);
  } else if (shows(display, kTitleVersion)) {
    view.screen = Screen::title;
  }
  return view;
}

}  // namespace brax
