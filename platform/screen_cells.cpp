/*
 * Recovers text from the display: the text mode hands over its stored character, while the
 * graphics mode rebuilds an 8x8 bitmap from the pixels and looks it up in the font.
 */
#include "platform/screen_cells.h"

#include "platform/font.h"

namespace brax {

namespace {
constexpr int kCellSize = 8;  // the graphics mode's 8x8 text cells
}  // namespace

int shownCode(const Display& display, int row, int column) {
  if (row < 1 || column < 1 || row > display.textRows() || column > kTextColumns) return -1;
  if (display.screenMode() == ScreenMode::text) return display.textCell(row, column).character;
  const int left = (column - 1) * kCellSize;
  const int top = (row - 1) * kCellSize;
  int ink = 0;  // the one attribute other than 0 the cell may hold
  Glyph pixels{};
  for (int y = 0; y < kCellSize; ++y) {
    for (int x = 0; x < kCellSize; ++x) {
      const int attribute = display.pixel(left + x, top + y);
      if (attribute == 0) continue;
      if (ink != 0 && attribute != ink) return -1;
      ink = attribute;
      // The leftmost pixel is the top bit: x = 0 sets 0x80, x = 7 sets 0x01.
      pixels[static_cast<std::size_t>(y)] |= static_cast<std::uint8_t>(0x80 >> x);
    }
  }
  // Blank cells skip the lookup, since code page 437 has other blank codes, such as 0 and 255.
  return ink == 0 ? ' ' : codeForGlyph(pixels);
}

std::string shownText(const Display& display, int row, int column, int length) {
  std::string text;
  // A start column below 1 is not skipped: its cells give -1 and read as '?'.
  for (int c = column; c < column + length && c <= kTextColumns; ++c) {
    const int code = shownCode(display, row, c);
    text += code >= ' ' && code < 127 ? static_cast<char>(code) : '?';
  }
  return text;
}

}  // namespace brax
