#pragma once
// The two-player table in the page's build with the computer: the page
// fetches its bytes (only when a perfect seat or the coach needs them); the
// first look after they are there decodes them once, and a damaged table is
// refused for the rest of the load, never used.

#include <memory>

#include "app/computer/seat_levels.h"

namespace brax::web {

/// Where the page's table stands: not there yet (both empty), there, or
/// refused. A refusal of bytes that came is shown on the page once; no bytes
/// at all means the page could not fetch it and has said why.
SeatLevels::TableState pageTable();

}  // namespace brax::web
