#include "platform/web/rgba_frame.h"

#include <cstring>

namespace brax::web {

void makeRgbaFrame(const Display& display, std::vector<std::uint8_t>& rgba) {
  // One lookup per attribute, then a copy of four bytes per pixel.
  std::array<std::array<std::uint8_t, 4>, 16> colours{};
  for (std::size_t i = 0; i < colours.size(); ++i) {
    const Rgb c = egaColour(display.palette()[i]);
    colours[i] = {c.r, c.g, c.b, 0xFF};
  }
  const std::vector<std::uint8_t>& raster = display.raster();
  rgba.resize(raster.size() * 4);
  std::uint8_t* out = rgba.data();
  for (std::uint8_t attribute : raster) {
    std::memcpy(out, colours[attribute & 15].data(), 4);
    out += 4;
  }
}

}  // namespace brax::web
