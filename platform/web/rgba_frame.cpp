#include "platform/web/rgba_frame.h"

#include <cstring>

namespace brax::web {

bool RgbaFrame::update(const Display& display) {
  const bool samePalette = made_ && palette_ == display.palette();
  const bool sameRaster = made_ && raster_ == display.raster();
  if (samePalette && sameRaster) return false;
  if (!samePalette) {
    palette_ = display.palette();
    for (std::size_t i = 0; i < colours_.size(); ++i) {
      const Rgb c = egaColour(palette_[i]);
      const std::uint8_t rgba[4] = {c.r, c.g, c.b, 0xFF};
      std::memcpy(&colours_[i], rgba, sizeof rgba);  // bytes in canvas order whatever the word order
    }
  }
  if (!sameRaster) raster_ = display.raster();
  pixels_.resize(raster_.size());
  for (std::size_t i = 0; i < raster_.size(); ++i) pixels_[i] = colours_[raster_[i] & 15];
  made_ = true;
  return true;
}

}  // namespace brax::web
