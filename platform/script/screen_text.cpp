#include "platform/script/screen_text.h"

#include "platform/font.h"

namespace brax {

namespace {

constexpr int kCellSize = 8;  // the graphics mode's 8x8 text cells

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

/// The cell at grid row `row`, column `column` (0-based) of the graphics mode.
std::string readGraphicsCell(const Display& display, int row, int column) {
  const int left = column * kCellSize;
  const int top = row * kCellSize;
  int ink = 0;  // the one attribute other than 0 the cell may hold
  Glyph pixels{};
  for (int y = 0; y < kCellSize; ++y) {
    for (int x = 0; x < kCellSize; ++x) {
      const int attribute = display.pixel(left + x, top + y);
      if (attribute == 0) continue;
      if (ink != 0 && attribute != ink) return kUnreadableCell;
      ink = attribute;
      pixels[static_cast<std::size_t>(y)] |= static_cast<std::uint8_t>(0x80 >> x);
    }
  }
  if (ink == 0) return " ";
  const int code = codeForGlyph(pixels);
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
      line += text ? utf8ForCode(display.textCell(row + 1, column + 1).character)
                   : readGraphicsCell(display, row, column);
    }
    rows.push_back(std::move(line));
  }
  return rows;
}

}  // namespace brax
