#pragma once
// The places the game answers a click, as the driver aims at them: the
// frames of the board's buttons, the marker strip with its pick bands, and
// the dialog buttons. Bounds are the frames; a click strictly inside hits.

#include <array>

namespace brax::robustness {

struct Frame {
  int x1, y1, x2, y2;
};

constexpr Frame kRollFrame{99, 20, 145, 37};
constexpr Frame kAcceptFrame{195, 20, 260, 37};
constexpr Frame kQuitFrame{468, 300, 514, 317};
/// The strip answers at any y; its pick bands name the places 1..6.
constexpr Frame kMarkerStripFrame{5, 0, 40, 349};
constexpr std::array<Frame, 6> kPickBands{{
    {5, 59, 40, 79},
    {5, 99, 40, 119},
    {5, 139, 40, 156},
    {5, 179, 40, 196},
    {5, 219, 40, 236},
    {5, 259, 40, 276},
}};
constexpr Frame kYesFrame{120, 290, 180, 305};
constexpr Frame kNoFrame{253, 290, 305, 305};

/// Every target, for clicks on and around their bounds.
constexpr std::array<Frame, 12> kAllTargets{{
    kRollFrame, kAcceptFrame, kQuitFrame, kMarkerStripFrame, kPickBands[0], kPickBands[1], kPickBands[2],
    kPickBands[3], kPickBands[4], kPickBands[5], kYesFrame, kNoFrame,
}};

}  // namespace brax::robustness
