#pragma once
// Whose input the screen waits for, as a person reads it: the name the
// board's turn line shows, the thrower the playing order waits for. What
// plays beside the game (computer seats, a room's machines) maps these names
// to the seats they play; the rule of reading them lives here once.

#include <string>

#include "app/screen_view/screen_view.h"

namespace brax {

/// The name on the board's score line whose turn points show (a dialog over
/// the board leaves it out), or "" when no turn shows.
std::string boardTurnName(const ScreenView& view);

/// The name of the thrower the playing order waits for (the last name
/// written beside the dice, until the line that asks to go on shows), or "".
std::string orderThrower(const ScreenView& view);

}  // namespace brax
