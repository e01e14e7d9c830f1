#pragma once
namespace brax {
/// Asks for the number of players and their names; Esc leads to the closing screen.
void setupPlayers();
}  // namespace brax
