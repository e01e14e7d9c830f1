/*
 * Builds the picture to present from the display's raster, its palette and the mouse pointer. The
 * checks in update run cheapest first: generation and pointer, then pixels, then palette. The
 * raster is kept without the pointer, so a moved pointer is drawn on a fresh copy and leaves no
 * trail.
 */
#include "platform/sdl/screen_frame.h"

#include "platform/pointer_sprite.h"

namespace brax {

namespace {
constexpr std::size_t kPixels = static_cast<std::size_t>(kScreenWidth) * kScreenHeight;

std::uint32_t packed(Rgb c) {
  return (static_cast<std::uint32_t>(c.r) << 16) | (static_cast<std::uint32_t>(c.g) << 8) | c.b;
}
}  // namespace

ScreenFrame::ScreenFrame() : raster_(kPixels, 0), shown_(kPixels, 0) {}

bool ScreenFrame::update(const Display& display, const MouseDriver& mouse) {
  const PointerState pointer{mouse.pointerShown(), mouse.x(), mouse.y()};
  if (made_ && display.generation() == generation_ && pointer == pointer_) return false;
  const std::vector<std::uint8_t>& raster = display.raster();
  const bool sameAttributes = made_ && pointer == pointer_ && raster == raster_;
  // Stored even when no frame follows, so one rewrite of the same text is not compared pixel by
  // pixel at every call.
  generation_ = display.generation();
  if (sameAttributes && display.palette() == palette_) return false;

  attributesChanged_ = !sameAttributes;
  made_ = true;
  pointer_ = pointer;
  palette_ = display.palette();
  if (attributesChanged_) {
    if (raster.size() == kPixels) raster_ = raster;
    shown_ = raster_;
    if (pointer.shown) overlayPointer(shown_, pointer.x, pointer.y);
  }
  // Every pixel takes the colour its attribute has in the palette now, so a
  // palette change recolours the whole screen at the next frame.
  for (std::size_t a = 0; a < colours_.size(); ++a) colours_[a] = packed(egaColour(palette_[a]));
  return true;
}

// There is no range check: x must lie in 0 to kScreenWidth - 1, y in 0 to kScreenHeight - 1.
std::uint32_t ScreenFrame::colourAt(int x, int y) const {
  return colours_[shown_[static_cast<std::size_t>(y) * kScreenWidth + static_cast<std::size_t>(x)] & 0xF];
}

}  // namespace brax
