#pragma once
namespace brax {
/// The whole program: start-up, title, setup, games until the players stop.
/// Never returns; the program ends inside closingScreen (ProgramEnded).
[[noreturn]] void runProgram();
/// Resets the mouse and shows the pointer when a driver is present.
void initMouse();
}  // namespace brax
