#pragma once
// The places the game answers a click, as the driver aims at them: the
// board's own boxes (screens/board_layout.h). A click strictly inside hits.

#include <array>

#include "platform/display.h"
#include "screens/board_layout.h"

namespace brax::robustness {

/// The marker strip answers a click between its sides at any height; only
/// its pick bands name a place.
constexpr Box kMarkerStripColumn{kMarkerStrip.x1, 0, kMarkerStrip.x2, kScreenHeight - 1};

/// Every target, for clicks on and around their bounds.
constexpr std::array<Box, 12> kAllTargets{{
    kRollButton, kAcceptButton, kQuitButton, kMarkerStripColumn, kPickBands[0], kPickBands[1], kPickBands[2],
    kPickBands[3], kPickBands[4], kPickBands[5], kYesHit, kNoHit,
}};

}  // namespace brax::robustness
