#pragma once
// The mouse pointer the emulated driver draws: a DOS-style arrow, put into the
// screen's attributes the way the driver does it in the EGA graphics mode, so
// it takes the colours the palette gives attributes 0 and 15.

#include <cstdint>
#include <span>

namespace brax {

constexpr int kPointerWidth = 16;   // the driver's pointer is a 16x16 cell
constexpr int kPointerHeight = 16;

/// Draws the arrow with its hot spot (top-left corner) at screen pixel (x, y)
/// into `raster`, a 640x350 array of attributes, row by row. Each pixel is
/// combined as the driver does: attribute AND screen mask, XOR cursor mask;
/// the outline comes out as attribute 0, the body as attribute 15, and the
/// rest of the cell is left as it was. Parts off the screen are clipped.
void overlayPointer(std::span<std::uint8_t> raster, int x, int y);

}  // namespace brax
