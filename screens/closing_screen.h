#pragma once
namespace brax {
/// The 80x25 farewell; waits for a key and ends the program.
[[noreturn]] void closingScreen();
}  // namespace brax
