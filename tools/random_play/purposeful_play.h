#pragma once
// Play that moves the program on: a digit for the number of players, names
// and Enter, a key or click for each playing-order throw, then on the board
// roll, pick a scoring die read off the dice, and accept once the turn is
// worth it; no to the QUIT question, yes or no to "Play again?". The screen
// and what it shows (the prompt, the letters typed, the dice) are read off
// the screen (app/screen_view); the turn's phase and the scores behind an
// accept come from the game state, which a player would remember.

#include <array>

#include "game/state.h"
#include "platform/pc.h"
#include "tools/random_play/choice_source.h"
#include "tools/random_play/input_plan.h"
#include "tools/random_play/input_player.h"

namespace brax::robustness {

/// Adds the next purposeful action for what the screen shows to `plan`.
void planPurposefulInput(ChoiceSource& choices, const PlayStyle& style, const Pc& machine, const GameState& state,
                         InputPlan& plan);

/// A place 1..6 of the rolling column whose die scores (rules::dieScores),
/// chosen among them; 0 when none does. `rolling` is the column as the
/// screen shows it, top first (ScreenView::rolling).
int scoringPlace(ChoiceSource& choices, const std::array<int, 6>& rolling);

}  // namespace brax::robustness
