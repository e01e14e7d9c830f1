#pragma once
// The emulated machine as JSON for `state` dumps: display mode, palette,
// mouse, tones, clock and the screen read back as text. The game's own fields
// are added by the caller (the platform knows nothing of the game).

#include <nlohmann/json.hpp>

#include "platform/pc.h"
#include "platform/virtual_host.h"

namespace brax {

/// screenMode, textRows, palette, foreground, mouse {present, visibility, x,
/// y, buttons, limits [xMin, xMax, yMin, yMax]}, tones [{frequency, ticks,
/// startMs}] (the latest VirtualHost::kToneHistory), tonesPlayed (all of
/// them), clockMs, programEnded and text (one string per text row).
nlohmann::json platformState(const Pc& machine, VirtualHost& host, bool programEnded);

}  // namespace brax
