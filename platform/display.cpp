// The display's state: modes, palette, clearing, stored images and the
// read-back of text cells. The pixel rules of the drawing operations are in
// display_drawing.cpp, the text grid in display_text.cpp.

#include "platform/display.h"

#include <algorithm>

namespace brax {

namespace {
// DOS gives text light grey (attribute 7) after a switch to the text mode.
constexpr int kTextModeForeground = 7;
// Every mode switch in graphics starts with white text.
constexpr int kGraphicsForeground = 15;
// A display colour is a 6-bit palette register value.
constexpr int kDisplayColourMask = 63;
constexpr int kAttributeCount = 16;
}  // namespace

Rgb egaColour(int displayColour) {
  const int c = displayColour & kDisplayColourMask;
  // Bits 0-2 are blue, green, red at two thirds; bits 3-5 the same at one third.
  auto component = [c](int twoThirdsBit, int oneThirdBit) {
    return static_cast<std::uint8_t>(((c >> twoThirdsBit) & 1) * 0xAA + ((c >> oneThirdBit) & 1) * 0x55);
  };
  return Rgb{component(2, 5), component(1, 4), component(0, 3)};
}

Display::Display()
    : raster_(static_cast<std::size_t>(kScreenWidth * kScreenHeight), 0),
      cells_(static_cast<std::size_t>(kTextColumns * kGraphicsTextRows)) {}

void Display::setScreenMode(ScreenMode mode) {
  mode_ = mode;
  // Each mode starts in its own grid: 43 rows of 8x8 cells in graphics, 80x25 in text.
  textRows_ = mode == ScreenMode::graphics ? kGraphicsTextRows : kTextModeRows;
  foreground_ = mode == ScreenMode::graphics ? kGraphicsForeground : kTextModeForeground;
  reinitialise();
}

void Display::setTextRows(int rows) {
  // Only the two grids the display has; any other number is ignored.
  if (rows != kGraphicsTextRows && rows != kTextModeRows) return;
  if (rows == textRows_) return;
  textRows_ = rows;
  reinitialise();
}

void Display::reinitialise() {
  std::fill(raster_.begin(), raster_.end(), std::uint8_t{0});
  palette_ = kDefaultPalette;
  cells_.assign(static_cast<std::size_t>(kTextColumns * textRows_), TextCell{});
  cursorRow_ = 1;
  cursorColumn_ = 1;
  changed();
}

void Display::setPaletteEntry(int attribute, int displayColour) {
  if (attribute < 0 || attribute >= kAttributeCount) return;
  const auto colour = static_cast<std::uint8_t>(displayColour & kDisplayColourMask);
  if (palette_[static_cast<std::size_t>(attribute)] == colour) return;
  // The raster holds attributes, so every pixel of this attribute takes the new colour at once.
  palette_[static_cast<std::size_t>(attribute)] = colour;
  changed();
}

void Display::resetPalette() {
  if (palette_ == kDefaultPalette) return;
  palette_ = kDefaultPalette;
  changed();
}

void Display::setTextColour(int foreground) { foreground_ = foreground & (kAttributeCount - 1); }

void Display::setTextColour(int foreground, int background) {
  setTextColour(foreground);
  // The text mode takes a foreground only; cells there always stand on black.
  if (mode_ == ScreenMode::graphics) setPaletteEntry(0, background);
}

void Display::clearScreen() {
  std::fill(raster_.begin(), raster_.end(), std::uint8_t{0});
  std::fill(cells_.begin(), cells_.end(), TextCell{});
  cursorRow_ = 1;
  cursorColumn_ = 1;
  changed();
}

void Display::setPixel(int x, int y, int colour) {
  if (x < 0 || x >= kScreenWidth || y < 0 || y >= kScreenHeight) return;
  std::uint8_t& pixel = raster_[static_cast<std::size_t>(y * kScreenWidth + x)];
  const auto attribute = static_cast<std::uint8_t>(colour & (kAttributeCount - 1));
  if (pixel == attribute) return;
  pixel = attribute;
  changed();
}

Image Display::captureImage(int x1, int y1, int x2, int y2) const {
  // A rectangle reaching off the screen is cut to its part on the screen, so
  // bad corners never make a huge image.
  const int left = std::max(std::min(x1, x2), 0);
  const int right = std::min(std::max(x1, x2), kScreenWidth - 1);
  const int top = std::max(std::min(y1, y2), 0);
  const int bottom = std::min(std::max(y1, y2), kScreenHeight - 1);
  Image image;
  if (left > right || top > bottom) return image;
  image.width = right - left + 1;
  image.height = bottom - top + 1;
  image.pixels.reserve(static_cast<std::size_t>(image.width * image.height));
  for (int y = top; y <= bottom; ++y) {
    const auto row = raster_.begin() + y * kScreenWidth;
    image.pixels.insert(image.pixels.end(), row + left, row + right + 1);
  }
  return image;
}

void Display::putImage(int x, int y, const Image& image) {
  if (mode_ != ScreenMode::graphics) return;
  position_ = {x, y};
  if (image.width <= 0 || image.height <= 0) return;
  // An image whose pixel list is shorter than its size says is not drawn at all.
  if (image.pixels.size() < static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height)) return;
  // Pixels that would land off the screen are skipped; 64-bit sums keep far-off corners from wrapping.
  const long long firstColumn = std::max(0LL, -static_cast<long long>(x));
  const long long lastColumn = std::min<long long>(image.width, static_cast<long long>(kScreenWidth) - x);
  const long long firstRow = std::max(0LL, -static_cast<long long>(y));
  const long long lastRow = std::min<long long>(image.height, static_cast<long long>(kScreenHeight) - y);
  for (long long row = firstRow; row < lastRow; ++row) {
    for (long long column = firstColumn; column < lastColumn; ++column) {
      setPixel(static_cast<int>(x + column), static_cast<int>(y + row),
               image.pixels[static_cast<std::size_t>(row * image.width + column)]);
    }
  }
}

const TextCell& Display::textCell(int row, int column) const {
  static const TextCell blank{};
  if (row < 1 || row > textRows_ || column < 1 || column > kTextColumns) return blank;
  return cells_[static_cast<std::size_t>((row - 1) * kTextColumns + (column - 1))];
}

}  // namespace brax
