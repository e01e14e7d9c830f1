#pragma once
// Where the player setup, the playing order and the dialogs over the board
// write what changes (a typed key, a name, a message), and the display colour
// behind the setup and the order: read by the screens that draw them and by
// whatever reads the screen back from outside the game, so that both agree on
// where each text stands. Text cells are (row, column), counted from 1; the
// fixed texts with their cells are in screen_texts.h, the board's own places
// in board_layout.h.

namespace brax {

// ---- The player setup ----

/// Display colour 9 in palette entry 0 shows behind the whole cleared screen.
constexpr int kSetupBackground = 9;
/// The row of the count's prompt, and the cell after it where the key typed is echoed.
constexpr int kCountRow = 10, kCountKeyColumn = 28;
/// "NAME OF PLAYER n" and, after it, the name typed; player n's on row 2n + 14.
constexpr int kNamePromptColumn = 15, kSetupNameColumn = 34;
constexpr int setupNameRow(int player) { return 2 * player + 14; }

// ---- The playing order ----

/// Display colour 6 in palette entry 0 shows behind the whole cleared screen.
constexpr int kOrderBackground = 6;
/// Player n's name, on row 5n + 5 beside the die thrown for them.
constexpr int kOrderNameColumn = 30;
constexpr int orderNameRow(int player) { return 5 * player + 5; }

// ---- The dialogs over the board ----

/// The 27 columns from 15 and the 10 rows from 31 are exactly the cells
/// inside the dialog's outline.
constexpr int kDialogFirstRow = 31, kDialogRows = 10, kDialogColumn = 15, kDialogColumns = 27;
/// The dialog's message ("QUIT", or who is victorious), centred on column
/// 28, and two rows below it the question.
constexpr int kDialogMessageRow = 32, kDialogMessageCentreColumn = 28;
constexpr int kDialogQuestionRow = 34;

}  // namespace brax
