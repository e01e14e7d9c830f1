#pragma once
// The screen as the canvas shows it: every pixel's attribute looked up in the
// palette as it is at this moment, as RGBA bytes.

#include <array>
#include <cstdint>
#include <vector>

#include "platform/display.h"

namespace brax::web {

/// What a frame was made from, so a host can tell whether the screen really
/// looks different: many screens rewrite the same text on every poll.
struct FrameSource {
  std::vector<std::uint8_t> raster;
  std::array<std::uint8_t, 16> palette{};
  bool operator==(const FrameSource&) const = default;
};

/// Fills `rgba` (kScreenWidth * kScreenHeight pixels, bytes R, G, B, A) from
/// the display's raster through egaColour of its palette.
void makeRgbaFrame(const Display& display, std::vector<std::uint8_t>& rgba);

}  // namespace brax::web
