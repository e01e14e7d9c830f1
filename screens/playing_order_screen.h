#pragma once
// The pictures of the playing order: each player's name beside a die, the
// throws, and the line that asks for a key or click to go on.

namespace brax {

/// Hides the pointer (it stays hidden until the board shows it), clears the
/// screen to display colour 6 and writes the heading that asks for the throws.
void showThrowScreen();
/// The name of record i and its die blank: a white square in a grey frame.
void showPlayerDie(int i);
/// Face `face` on record i's die.
void showThrow(int i, int face);
/// The line at the foot that asks for a key or click to go on.
void showContinuePrompt();
/// Clears the screen and shows every record, in the order they now stand,
/// beside the die it threw (the throw is the record's score).
void showOrderScreen();

}  // namespace brax
