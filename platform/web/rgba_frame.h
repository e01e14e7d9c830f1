#pragma once
// The screen as the canvas shows it: every pixel's attribute looked up in the
// palette as it is at this moment, as RGBA bytes. The frame keeps the
// attributes it was made from and says which box of pixels the last update
// changed, so that the page redraws only that box: a change of the palette
// alone (the title's flashing colours) touches only the pixels of the
// attributes whose colour changed, found within the box each attribute covers.

#include <array>
#include <cstdint>
#include <vector>

#include "platform/display.h"

namespace brax::web {

/// Pixels [left, right) x [top, bottom); empty when right <= left.
struct PixelBox {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;

  bool empty() const { return right <= left || bottom <= top; }
  void include(int x, int y);
  void include(const PixelBox& other);
};

class RgbaFrame {
 public:
  /// Brings the frame up to the display; false when the screen looks as it
  /// did at the last update (many screens rewrite the same text on every
  /// poll), when the bytes are left as they are.
  bool update(const Display& display);

  /// kScreenWidth * kScreenHeight pixels, bytes R, G, B, A.
  const std::uint8_t* bytes() const { return reinterpret_cast<const std::uint8_t*>(pixels_.data()); }
  /// The pixels the last update that returned true changed (the whole screen for the first).
  const PixelBox& changed() const { return changed_; }

 private:
  /// The rows and columns where the display's raster differs from the frame's, copied over.
  PixelBox takeRaster(const std::vector<std::uint8_t>& raster);
  /// The box each attribute covers in the frame's raster, found again after the raster changed.
  void findAttributeBoxes();
  void paint(const PixelBox& box, std::uint32_t attributes);

  bool made_ = false;
  std::vector<std::uint8_t> raster_;      // the attributes the frame shows
  std::array<std::uint8_t, 16> palette_{};
  std::array<std::uint32_t, 16> colours_{};  // each attribute's RGBA as one word in memory order
  std::vector<std::uint32_t> pixels_;
  std::array<PixelBox, 16> attributeBoxes_{};
  bool attributeBoxesKnown_ = false;
  PixelBox changed_;
};

}  // namespace brax::web
