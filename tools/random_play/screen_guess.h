#pragma once
// Which screen the program shows, as far as purposeful play needs to know:
// read off the palette, the screen mode and a few dialog pixels, as a player
// would tell them apart by looking.

#include "game/state.h"
#include "platform/pc.h"

namespace brax::robustness {

enum class Screen { title, playerCount, names, rollOrder, board, quitDialog, playAgainDialog, closing };

Screen guessScreen(const Pc& machine, const GameState& state);

const char* screenName(Screen screen);

}  // namespace brax::robustness
