#pragma once
// What the window shows: the screen's attributes with the pointer drawn in,
// and the RGB colour of each attribute in the palette as it is now. Knows
// whether anything changed since the frame it last made, so only a changed
// screen is presented, and whether only the colours did, so a palette step
// recolours what is already scaled.

#include <array>
#include <cstdint>
#include <vector>

#include "platform/display.h"
#include "platform/mouse.h"

namespace brax {

class ScreenFrame {
 public:
  ScreenFrame();

  /// Looks at the screen and the pointer as they are now. When what they show
  /// differs from the last frame made (pixels, palette, pointer shown, moved
  /// or hidden), makes the new frame and returns true. A display whose
  /// generation rose but whose pixels and palette are what they were (the same
  /// text written again) gives no new frame.
  bool update(const Display& display, const MouseDriver& mouse);

  /// The frame's attributes, 640x350 row by row, the pointer drawn in.
  const std::vector<std::uint8_t>& attributes() const { return shown_; }
  /// The colour of each attribute now, 0x00RRGGBB.
  const std::array<std::uint32_t, 16>& colours() const { return colours_; }
  /// Whether the attributes changed since the frame before (not only the colours).
  bool attributesChanged() const { return attributesChanged_; }
  /// The colour of screen pixel (x, y) in this frame.
  std::uint32_t colourAt(int x, int y) const;

 private:
  struct PointerState {
    bool shown = false;
    int x = 0;
    int y = 0;
    bool operator==(const PointerState&) const = default;
  };

  bool made_ = false;
  std::uint64_t generation_ = 0;
  std::vector<std::uint8_t> raster_;       // the display's attributes of the last frame
  std::array<std::uint8_t, 16> palette_{};
  PointerState pointer_;
  std::vector<std::uint8_t> shown_;        // raster_ with the pointer drawn in
  std::array<std::uint32_t, 16> colours_{};
  bool attributesChanged_ = true;
};

}  // namespace brax
