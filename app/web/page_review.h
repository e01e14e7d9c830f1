#pragma once
// The review of the games of a run in the page's build with the computer:
// the coach's GameWatcher follows the whole run (a game played, or one
// brought back or opened from a recording, replayed in the machine), and at
// the program's end each game's review (its JSON, with the chart as SVG) is
// handed to the page, which opens its Review view.

#include "app/coach/game_watch.h"

namespace brax::web {

/// Hands the page `{"games": [{"review": ..., "svg": "..."}, ...]}` for the
/// games `watch` saw, or `{"games": [], "why": "..."}` when they cannot be
/// reviewed (no game was played, or the two-player table is not there).
void handReviews(const coach::GameWatch& watch);

}  // namespace brax::web
