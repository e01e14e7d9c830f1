#pragma once
// Where the title, the closing screen, the player setup, the playing order
// and the dialogs over the board write their texts, and the display colour
// behind the setup and the order: read by the screens that draw them and by
// whatever reads the screen back from outside the game, so that both agree on
// where each text stands. Text cells are (row, column), counted from 1; the
// board's own places are in board_layout.h.

namespace brax {

// ---- The title and the closing screen ----

/// "version 1.0" on the title.
constexpr int kTitleVersionRow = 2, kTitleVersionColumn = 3;
/// "THANKS FOR PLAYING BRAX!" on the closing screen, inside its frame.
constexpr int kClosingTitleRow = 2, kClosingTitleColumn = 28;

// ---- The player setup ----

/// Display colour 9 in palette entry 0 shows behind the whole cleared screen.
constexpr int kSetupBackground = 9;
/// "HOW MANY PLAYERS: " and, after it, the key typed.
constexpr int kCountRow = 10, kCountPromptColumn = 10, kCountKeyColumn = 28;
/// "NAME OF PLAYER n" and, after it, the name typed; player n's on row 2n + 14.
constexpr int kNamePromptColumn = 15, kSetupNameColumn = 34;
constexpr int setupNameRow(int player) { return 2 * player + 14; }

// ---- The playing order ----

/// Display colour 6 in palette entry 0 shows behind the whole cleared screen.
constexpr int kOrderBackground = 6;
/// The heading over the throws ("PRESS ANY KEY ... FOR YOUR ROLL", then
/// "THIS IS THE ORDER ...") and the line under the order found.
constexpr int kOrderHeadingRow = 3, kOrderHeadingColumn = 20;
constexpr int kOrderContinueRow = 40, kOrderContinueColumn = 21;
/// Player n's name, on row 5n + 5 beside the die thrown for them.
constexpr int kOrderNameColumn = 30;
constexpr int orderNameRow(int player) { return 5 * player + 5; }

// ---- The dialogs over the board ----

/// The 27 columns from 15 and the 10 rows from 31 are exactly the cells
/// inside the dialog's outline.
constexpr int kDialogFirstRow = 31, kDialogRows = 10, kDialogColumn = 15, kDialogColumns = 27;
/// "QUIT", or who is victorious, centred on column 28; then the question,
/// "ARE YOU SURE?" from column 22 or "Play again?" from column 23.
constexpr int kDialogMessageRow = 32, kDialogMessageCentreColumn = 28;
constexpr int kDialogQuestionRow = 34, kQuitQuestionColumn = 22, kPlayAgainColumn = 23;
/// Where "QUIT" starts: its four letters centred on column 28.
constexpr int kQuitTitleColumn = 26;

}  // namespace brax
