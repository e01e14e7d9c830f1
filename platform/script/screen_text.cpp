#include "platform/script/screen_text.h"

#include "platform/font.h"
#include "platform/screen_cells.h"

namespace brax {

namespace {

// The lead byte's high bits tell the length and each later byte carries six bits: U+00E9 takes the
// second branch and gives C3 A9.
std::string utf8(char32_t c) {
  std::string out;
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
  return out;
}

/// The cell at (row, column) (1-based) as UTF-8: its character, or the
/// stand-in for a cell that shows no one character.
std::string readCell(const Display& display, int row, int column) {
  const int code = shownCode(display, row, column);
  return code < 0 ? std::string(kUnreadableCell) : utf8ForCode(static_cast<std::uint8_t>(code));
}

}  // namespace

std::string utf8ForCode(std::uint8_t code) { return utf8(unicodeFor(code)); }

std::vector<std::string> screenText(const Display& display) {
  std::vector<std::string> rows;
  const bool text = display.screenMode() == ScreenMode::text;
  const int rowCount = text ? kTextModeRows : kGraphicsTextRows;
  for (int row = 0; row < rowCount; ++row) {
    std::string line;
    for (int column = 0; column < kTextColumns; ++column) {
      // The loops count from 0 but shownCode from 1, hence the + 1. A character may take several
      // bytes, so a column is not a byte index into the line.
      line += readCell(display, row + 1, column + 1);
    }
    rows.push_back(std::move(line));
  }
  return rows;
}

}  // namespace brax
