/*
 * Stamps a 16x16 arrow into an array of screen attributes. Each character of the picture becomes a
 * pair of masks, and the pair is applied to the one pixel under it, so the picture alone decides
 * the shape. What was underneath is not saved, so a caller that wants to take the arrow away again
 * needs its own copy.
 */
#include "platform/pointer_sprite.h"

#include <array>
#include <string_view>

#include "platform/display.h"

namespace brax {

namespace {
// '.' leaves the screen as it is, '#' is the black outline, 'o' the white body.
constexpr std::array<std::string_view, kPointerHeight> kArrow = {
    "#...............",  //
    "##..............",  //
    "#o#.............",  //
    "#oo#............",  //
    "#ooo#...........",  //
    "#oooo#..........",  //
    "#ooooo#.........",  //
    "#oooooo#........",  //
    "#ooooooo#.......",  //
    "#oooooooo#......",  //
    "#ooooo#####.....",  //
    "#oo#oo#.........",  //
    "#o#.#oo#........",  //
    "##..#oo#........",  //
    "#....#oo#.......",  //
    ".....####.......",  //
};

struct Masks {
  std::uint8_t screen;  // ANDed with the attribute under the pointer
  std::uint8_t cursor;  // then XORed into it
};

constexpr Masks masksFor(char c) {
  switch (c) {
    case '#': return {0x0, 0x0};
    case 'o': return {0x0, 0xF};
    default: return {0xF, 0x0};
  }
}
}  // namespace

void overlayPointer(std::span<std::uint8_t> raster, int x, int y) {
  // A raster too small for the whole screen is left untouched; past this check, clipping sx and sy
  // keeps the index in bounds.
  if (raster.size() < static_cast<std::size_t>(kScreenWidth) * kScreenHeight) return;
  for (int row = 0; row < kPointerHeight; ++row) {
    const int sy = y + row;
    if (sy < 0 || sy >= kScreenHeight) continue;
    for (int column = 0; column < kPointerWidth; ++column) {
      const int sx = x + column;
      if (sx < 0 || sx >= kScreenWidth) continue;
      const Masks masks = masksFor(kArrow[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)]);
      std::uint8_t& pixel = raster[static_cast<std::size_t>(sy) * kScreenWidth + static_cast<std::size_t>(sx)];
      // Over attribute 5, an 'o' gives (5 & 0) ^ 15 = 15 and a '.' gives (5 & 15) ^ 0 = 5.
      pixel = static_cast<std::uint8_t>(((pixel & masks.screen) ^ masks.cursor) & 0xF);
    }
  }
}

}  // namespace brax
