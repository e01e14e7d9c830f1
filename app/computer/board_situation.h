#pragma once
// The board as a computer seat sees it, turned into the strategy's terms:
// every score from the panel, whose turn, the turn's points, the dice in the
// rolling column and how many a throw throws. Only what the screen shows,
// and one thing the seat remembers of its own play: whether it has taken a
// die since its latest throw (the screen does not always tell).

#include <optional>

#include "app/screen_view/screen_view.h"
#include "strategy/decision.h"

namespace brax {

/// The situation of the turn shown on the board, or nothing when no turn
/// shows (another screen, or a score panel it cannot read).
std::optional<strategy::Situation> boardSituation(const ScreenView& view, bool takenSinceThrow);

/// A turn that has only begun: no points yet, no dice thrown or kept.
bool turnJustBegun(const ScreenView& view);

}  // namespace brax
