#pragma once
namespace brax {
/// The whole program: start-up, title, setup, games until the players stop.
/// Never returns; the program ends inside closingScreen (ProgramEnded).
[[noreturn]] void runProgram();
/// Resets the mouse and shows the pointer when a driver is present.
void initMouse();

// The steps of one game, in the order runProgram makes them.

/// The turns of a game in playing order from record 1, round after round,
/// until the turn reaches a finished player (who does not play again).
void playTurns();
/// The end of a game: finished flags cleared, records ranked by score,
/// the score rows rewritten and the winner banner in colour 9.
void endGame();
}  // namespace brax
