#pragma once
// The levels the computer's seats play at, made from their ids: the perfect
// level's table of the two-player game is computed or read from its cache
// once, the first time a perfect seat needs it, and shared by every seat.

#include "app/computer/seat_player.h"

namespace brax {

/// A level maker for SeatPlayer; the table it may load lives as long as the
/// maker, which the SeatPlayer keeps longer than the levels it made.
SeatPlayer::LevelMaker seatLevels();

}  // namespace brax
