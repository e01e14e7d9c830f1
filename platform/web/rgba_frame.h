#pragma once
// The screen as the canvas shows it: every pixel's attribute looked up in the
// palette as it is at this moment, as RGBA bytes. The frame keeps the
// attributes it was made from, so that a change of the palette alone (the
// title's flashing colours) costs one lookup per pixel through a 16-entry
// table and no comparison or copy of the raster.

#include <array>
#include <cstdint>
#include <vector>

#include "platform/display.h"

namespace brax::web {

class RgbaFrame {
 public:
  /// Brings the frame up to the display; false when the screen looks as it
  /// did at the last update (many screens rewrite the same text on every
  /// poll), when the bytes are left as they are.
  bool update(const Display& display);

  /// kScreenWidth * kScreenHeight pixels, bytes R, G, B, A.
  const std::uint8_t* bytes() const { return reinterpret_cast<const std::uint8_t*>(pixels_.data()); }

 private:
  bool made_ = false;
  std::vector<std::uint8_t> raster_;      // the attributes the frame shows
  std::array<std::uint8_t, 16> palette_{};
  std::array<std::uint32_t, 16> colours_{};  // each attribute's RGBA as one word in memory order
  std::vector<std::uint32_t> pixels_;
};

}  // namespace brax::web
