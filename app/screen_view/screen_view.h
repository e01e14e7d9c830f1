#pragma once
// What the screen shows, read back from its pixels and text cells as a
// player reads it, never from the game's state: which screen is up, and the
// facts on it a player goes by (the prompt being answered, the names, the
// dice in the rolling column and in the kept area, the scores, whose turn it
// is with its points, the dialog's question). The narrator tells from it what
// changed; random play decides from it what to press, as a computer seat
// will. Each screen is known by the fixed texts it writes (screens/
// screen_texts.h) and the dice by their pips (screens/board_layout.h), so
// the reading follows the screens wherever they change.

#include <array>
#include <string>
#include <vector>

#include "platform/display.h"

namespace brax {

/// The screens, in the order a program shows them. `unknown` is anything
/// else: the start-up before the title, or a screen midway through its drawing.
enum class Screen { unknown, title, setup, orderThrows, orderFound, board, quitDialog, playAgain, closing };

/// A short lower-case name for messages: "title", "setup", "playing order", ...
const char* screenName(Screen screen);

/// One line of the board's score panel, as written.
struct ScoreLine {
  std::string name;  // without its trailing blanks
  int score = 0;
  bool operator==(const ScoreLine&) const = default;
};

/// The facts on the screen. Every field but `screen` belongs to the screens
/// named in its group and holds its default on every other screen.
struct ScreenView {
  Screen screen = Screen::unknown;

  // setup
  int namePrompt = 0;     // the player whose "NAME OF PLAYER n" shows last (0: the count is still asked)
  std::string nameTyped;  // the letters typed so far at that prompt

  // orderThrows, orderFound
  int orderNames = 0;          // how many names are written beside the dice
  std::vector<std::string> orderList;  // those names from the top, without their trailing blanks
  bool continueShown = false;  // the line that asks to go on shows

  // board, quitDialog, playAgain (the board stays under its dialogs)
  std::array<int, 6> rolling{};  // the face in each place of the rolling column, top first; 0 for none
  std::array<bool, 6> marked{};  // a scoring marker beside each place: drawn by a throw beside its
                                 // scoring dice, it stays beside a taken one until the next throw
  std::array<int, 6> kept{};     // the face in each kept slot 1..6 (column by column); 0 for none
  std::vector<ScoreLine> scores; // the score panel's lines from the top, one per player written
  int turnPlayer = 0;            // the line (1..6) whose turn points show; 0 for none
  int turnPoints = 0;            // the points shown there
  bool winnerShown = false;      // "WINNER!" stands beside the first line: the game is over

  // quitDialog, playAgain
  std::string message;   // the dialog's first line, as written ("QUIT", "ANN is victorious!")
  std::string question;  // its question, as written

  // closing
  std::string closingTitle;  // its title line, as written

  bool operator==(const ScreenView&) const = default;
};

/// Reads the screen.
ScreenView readScreenView(const Display& display);

/// The face whose picture is put with its top-left at (x, y), told by its
/// pips; 0 when the pips there are no face's (a blank square).
int faceShownAt(const Display& display, int x, int y);

}  // namespace brax
