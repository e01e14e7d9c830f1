// The text grid: the cursor, writing characters into cells of the raster and
// writing numbers. 43 rows give 8x8 cells drawn with the 8x8 glyphs; 25 rows
// give 8x14 cells drawn with the text mode's own 8x14 glyphs.

#include <algorithm>
#include <string>
#include <tuple>

#include "platform/display.h"
#include "platform/font.h"

namespace brax {

namespace {
constexpr int kCellWidth = 8;
// 43 rows of 8 pixels cover y 0..343 of the 350 lines.
constexpr int kGraphicsCellHeight = 8;

static_assert(std::tuple_size<TextModeGlyph>::value == kTextModeCellHeight, "a text mode glyph fills its cell");

int cellHeightFor(int rows) { return rows == kGraphicsTextRows ? kGraphicsCellHeight : kTextModeCellHeight; }
}  // namespace

void Display::setTextPosition(int row, int column) {
  // Positions outside the grid are moved to its nearest cell.
  cursorRow_ = std::clamp(row, 1, textRows_);
  cursorColumn_ = std::clamp(column, 1, kTextColumns);
}

void Display::writeText(std::string_view text, bool lineEnd) {
  for (char c : text) writeCharacter(static_cast<std::uint8_t>(c));
  if (lineEnd && cursorRow_ <= textRows_) {
    // The row just past the last one is where text goes unseen; the cursor stops there.
    ++cursorRow_;
    cursorColumn_ = 1;
  }
}

void Display::writeNumber(int value, bool lineEnd) {
  // The magnitude in 64 bits, so that the most negative value has one.
  const long long number = value;
  std::string text = number < 0 ? "-" : " ";
  text += std::to_string(number < 0 ? -number : number);
  text += ' ';
  writeText(text, lineEnd);
}

void Display::writeCharacter(std::uint8_t code) {
  // Text after column 80 goes on at column 1 of the next row.
  if (cursorColumn_ > kTextColumns) {
    cursorColumn_ = 1;
    ++cursorRow_;
  }
  // Past the last row characters are dropped and the cursor waits at column 1.
  if (cursorRow_ > textRows_) {
    cursorRow_ = textRows_ + 1;
    cursorColumn_ = 1;
    return;
  }
  cells_[static_cast<std::size_t>((cursorRow_ - 1) * kTextColumns + (cursorColumn_ - 1))] =
      TextCell{code, static_cast<std::uint8_t>(foreground_)};

  // The whole cell is redrawn: glyph pixels in the foreground, the rest attribute 0.
  const int height = cellHeightFor(textRows_);
  const std::uint8_t* rows =
      height == kGraphicsCellHeight ? glyphFor(code).data() : textModeGlyphFor(code).data();
  const int left = (cursorColumn_ - 1) * kCellWidth;
  const int top = (cursorRow_ - 1) * height;
  for (int row = 0; row < height; ++row) {
    const std::uint8_t bits = rows[row];
    for (int column = 0; column < kCellWidth; ++column) {
      const bool set = (bits & (0x80 >> column)) != 0;
      setPixel(left + column, top + row, set ? foreground_ : 0);
    }
  }
  ++cursorColumn_;
}

}  // namespace brax
