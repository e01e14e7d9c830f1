#pragma once
// Every fixed text the screens write, each with the text cell it starts in
// (row, column, counted from 1). The screens write them from here, and
// whatever reads the screen back from outside the game knows each screen by
// these same texts in these same cells, so the two cannot drift apart. The
// cells of what changes (a typed key, a name, a score, the turn's points)
// are in screen_layout.h and board_layout.h.

#include <string_view>

#include "screens/board_layout.h"
#include "screens/screen_layout.h"

namespace brax {

/// A text and the cell of its first character.
struct PlacedText {
  int row = 0, column = 0;
  std::string_view text;
  /// The first column after the text.
  constexpr int endColumn() const { return column + static_cast<int>(text.size()); }
};

// ---- Left to whoever ships the game ----

/// The title's credit line: at most 16 characters, so that it stays on row 42.
constexpr PlacedText kCreditLine{42, 65, "by the BRAX team"};
static_assert(kCreditLine.text.size() <= 16);
/// The closing screen's address lines.
constexpr PlacedText kContactName{7, 34, "The BRAX team"};
constexpr PlacedText kContactStreet{8, 34, "1 Example Street"};
constexpr PlacedText kContactTown{9, 32, "Exampletown 00000"};

// ---- The title ----

constexpr PlacedText kTitleVersion{2, 3, "version 1.0"};
constexpr PlacedText kTitleDate{3, 2, "March 15, 1991"};

// ---- The player setup ----

/// The count's prompt; the key typed is echoed after it, at kCountKeyColumn.
constexpr PlacedText kCountPrompt{kCountRow, 10, "HOW MANY PLAYERS: "};
static_assert(kCountPrompt.endColumn() == kCountKeyColumn);
/// What stands where the next key goes while the count or a name is typed.
constexpr std::string_view kTypingCursor = "_";
/// "NAME OF PLAYER", then the player's number and kNamePromptEnd, on the player's row.
constexpr PlacedText namePrompt(int player) { return {setupNameRow(player), kNamePromptColumn, "NAME OF PLAYER"}; }
constexpr std::string_view kNamePromptEnd = ":";

// ---- The playing order ----

/// The heading over the throws, then over the order found.
constexpr PlacedText kOrderThrowsHeading{3, 20, "PRESS ANY KEY OR MOUSE BUTTON FOR YOUR ROLL"};
constexpr PlacedText kOrderFoundHeading{3, 20, "THIS IS THE ORDER IN WHICH YOU WILL ROLL"};
/// Under the last throw and under the order found.
constexpr PlacedText kOrderContinue{40, 21, "PRESS ANY KEY OR MOUSE BUTTON TO CONTINUE"};

// ---- The board ----

/// The score panel's heading.
constexpr PlacedText kScoresHeading{2, 60, "SCORES"};
/// The buttons' labels, inside their frames.
constexpr PlacedText kRollLabel{4, 14, "ROLL"};
constexpr PlacedText kAcceptLabel{4, 26, "ACCEPT"};
constexpr PlacedText kQuitLabel{39, 60, "QUIT"};
/// Beside the first line of the ranking at the end of a game.
constexpr PlacedText kWinnerMark{scoreRow(1), kWinnerColumn, "WINNER!"};

// ---- The dialogs over the board ----

/// The QUIT dialog: its title, its four letters centred on column 28, and its question.
constexpr PlacedText kQuitTitle{kDialogMessageRow, 26, "QUIT"};
constexpr PlacedText kQuitQuestion{kDialogQuestionRow, 22, "ARE YOU SURE?"};
/// The play-again dialog: the winner's name with this after it, centred on
/// kDialogMessageCentreColumn, then the question.
constexpr std::string_view kVictorious = " is victorious!";
constexpr PlacedText kPlayAgainQuestion{kDialogQuestionRow, 23, "Play again?"};

// ---- The closing screen (80x25 text mode) ----

constexpr PlacedText kClosingTitle{2, 28, "THANKS FOR PLAYING BRAX!"};
/// The lines asking for word of a problem, with the address to write to.
constexpr PlacedText kClosingContactLines[] = {
    {5, 17, "If there is a problem with this program please"},
    {6, 22, "feel free to write to the author at:"},
    kContactName,
    kContactStreet,
    kContactTown,
};
/// Intended: "apreciated" and "oblidged" are spelt as the game always spelt them.
constexpr PlacedText kClosingDonationLines[] = {
    {11, 21, "If you enjoyed this program a donation"},
    {12, 23, "would be apreciated, but you are by"},
    {13, 26, "no means oblidged to do so."},
};
constexpr PlacedText kClosingPrompt{20, 27, "press any key to continue"};

}  // namespace brax
