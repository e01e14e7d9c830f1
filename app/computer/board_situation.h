#pragma once
// The board as a computer seat sees it, turned into the strategy's terms:
// every score from the panel, whose turn, the turn's points, the dice in the
// rolling column and how many a throw throws, and whether a die was taken
// since the throw (a scoring marker stays beside a place emptied by a take
// until the next throw). Only what the screen shows.

#include <optional>
#include <vector>

#include "app/screen_view/screen_view.h"
#include "strategy/decision.h"

namespace brax {

/// The situation of the turn shown on the board, or nothing when no turn
/// shows (another screen, or a score panel it cannot read).
std::optional<strategy::Situation> boardSituation(const ScreenView& view);

/// The faces taken since the latest throw, in the order they were taken:
/// the last kept slots filled, one for each marked place that is now empty.
std::vector<int> takenSinceThrow(const ScreenView& view);

}  // namespace brax
