#pragma once
// What the window shows: the screen's attributes with the pointer drawn in,
// turned into RGB through the palette as it is now. Knows whether anything
// changed since the frame it last made, so only a changed screen is presented.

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

  /// The frame, 640x350 pixels row by row, each 0x00RRGGBB.
  const std::vector<std::uint32_t>& pixels() const { return pixels_; }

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
  std::vector<std::uint32_t> pixels_;
};

}  // namespace brax
