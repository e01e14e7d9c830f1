#pragma once
// The last turn of the final round: a player with one turn left wins only by
// banking more than a score. Its best play gives the chance of that.

namespace brax::strategy {

/// The chance that a player with `score`, in one turn played for nothing
/// else, banks more than `target`: 0 when even the points limit does not beat it.
double beatChance(int score, int target);

}  // namespace brax::strategy
