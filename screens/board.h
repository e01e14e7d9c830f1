#pragma once

namespace brax {

/// Draws the whole game board for players 1..playerCount and shows the
/// pointer twice; leaves the text colour at 8.
void drawBoard();

}  // namespace brax
