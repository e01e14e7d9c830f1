#pragma once
namespace brax {
/// "QUIT" / "ARE YOU SURE?": yes ends the program, no removes the dialog and returns.
void confirmQuit();
/// The winner's message and "Play again?": true for yes.
bool askPlayAgain();
}  // namespace brax
