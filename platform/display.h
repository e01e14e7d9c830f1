#pragma once
// The emulated EGA display: a 640x350 raster of attributes shown through a
// 16-entry palette of 64 display colours, an 8x8 text grid over the same
// pixels, and the 80x25 text mode the program ends in. Plain memory: it knows
// nothing of windows; hosts read it back to present it.

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

namespace brax {

constexpr int kScreenWidth = 640;
constexpr int kScreenHeight = 350;
constexpr int kTextColumns = 80;
constexpr int kGraphicsTextRows = 43;  // 8x8 cells over the 640x350 raster
constexpr int kTextModeRows = 25;      // the 80x25 text mode at exit
constexpr int kTextModeCellHeight = 14;  // 25 rows of 14 pixels fill the 350 lines
constexpr int kForeground = -1;        // a colour argument meaning the current foreground

enum class ScreenMode { graphics, text };

struct Point {
  int x = 0;
  int y = 0;
  bool operator==(const Point&) const = default;
};

/// A stored rectangle of the screen: attributes, never display colours.
struct Image {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;  // row by row, width * height attributes
  int at(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
};

/// One cell of the text grid as last written: its character code and attribute.
struct TextCell {
  std::uint8_t character = ' ';
  std::uint8_t attribute = 0;
};

/// Display colour 0..63 to RGB by the EGA bit rule: bits 0-2 blue, green and
/// red at two thirds (0xAA), bits 3-5 the same at one third (0x55).
struct Rgb {
  std::uint8_t r, g, b;
  bool operator==(const Rgb&) const = default;
};
Rgb egaColour(int displayColour);

/// The palette after a mode switch and after resetPalette.
constexpr std::array<std::uint8_t, 16> kDefaultPalette = {0,  1,  2,  3,  4,  5,  20, 7,
                                                           56, 57, 58, 59, 60, 61, 62, 63};

class Display {
 public:
  /// Starts in the graphics mode with 43 text rows, cleared, default palette.
  Display();

  // ---- Operations the game calls (exact pixel rules in display.cpp) ----

  /// Switches mode: clears to attribute 0, resets the palette, puts the cursor
  /// at row 1, column 1; the foreground becomes 15 in the graphics mode.
  void setScreenMode(ScreenMode mode);
  /// 43 or 25. A change re-initialises the mode (clear, palette, cursor) but
  /// keeps the foreground; asking for the current number changes nothing.
  void setTextRows(int rows);
  void setPaletteEntry(int attribute, int displayColour);
  void resetPalette();
  /// Sets the current foreground; palette entry 0 does not change.
  void setTextColour(int foreground);
  /// Sets the current foreground and puts display colour `background` into palette entry 0.
  void setTextColour(int foreground, int background);

  /// Sets the pixels of the line from (x1, y1) to (x2, y2), both ends included.
  /// A diagonal step is taken once the true line is a quarter pixel or more
  /// away; pixels off the screen are dropped. Graphics position := (x2, y2).
  void drawLine(int x1, int y1, int x2, int y2, int colour);
  /// drawLine from the graphics position to (x, y).
  void lineTo(int x, int y, int colour);
  /// The four edges of the rectangle with these corners, inclusive.
  void drawBox(int x1, int y1, int x2, int y2, int colour);
  /// Every pixel between the corners, bounds included.
  void fillBox(int x1, int y1, int x2, int y2, int colour);
  void plotPoint(int x, int y, int colour);
  /// 4-connected fill from the seed through pixels that are not `border`
  /// (-1: the paint attribute). A seed off the screen or on the border changes nothing.
  void floodFill(int x, int y, int paint, int border);
  /// Outline of a circle of `radius` (rounded half to even), vertical axis
  /// scaled by 187/256.
  void drawEllipse(int x, int y, double radius, int colour);
  /// Outline with an aspect: a <= 1 scales the vertical axis by round(256a)/256,
  /// a > 1 scales the horizontal axis by round(256/a)/256.
  void drawEllipse(int x, int y, double radius, int colour, double aspect);
  /// Copies the rectangle with these corners (in either order, both included).
  Image captureImage(int x1, int y1, int x2, int y2) const;
  /// Copies the image with its top-left pixel at (x, y), replacing every pixel
  /// it covers, attribute 0 included. Graphics position := (x, y).
  void putImage(int x, int y, const Image& image);
  /// Moves the text cursor (1-based row and column).
  void setTextPosition(int row, int column);
  /// Writes each character into the cell at the cursor (glyph pixels in the
  /// foreground, the rest of the cell attribute 0), wrapping after column 80;
  /// with lineEnd the cursor then goes to column 1 of the next row.
  void writeText(std::string_view text, bool lineEnd);
  /// " " or "-", the decimal digits of the magnitude, then " ".
  void writeNumber(int value, bool lineEnd);
  /// Every pixel to attribute 0, cursor to row 1, column 1; palette and foreground kept.
  void clearScreen();

  // ---- Read-back for hosts and tests ----

  ScreenMode screenMode() const { return mode_; }
  int textRows() const { return textRows_; }
  /// Attribute of a raster pixel. In the text mode the raster holds the 80x25
  /// cells drawn 8x14 pixels each with the text mode's own glyphs.
  int pixel(int x, int y) const { return raster_[static_cast<std::size_t>(y * kScreenWidth + x)]; }
  const std::vector<std::uint8_t>& raster() const { return raster_; }
  const std::array<std::uint8_t, 16>& palette() const { return palette_; }
  int foreground() const { return foreground_; }
  Point graphicsPosition() const { return position_; }
  int cursorRow() const { return cursorRow_; }
  int cursorColumn() const { return cursorColumn_; }
  /// The cell last written at (row, column) in the current mode's grid.
  const TextCell& textCell(int row, int column) const;
  /// Rises with every change that alters what the screen shows (pixels,
  /// palette, mode), so a host presents only a changed screen.
  std::uint64_t generation() const { return generation_; }

 private:
  void reinitialise();
  void setPixel(int x, int y, int colour);
  int resolve(int colour) const { return colour < 0 ? foreground_ : colour & 15; }
  void writeCharacter(std::uint8_t code);
  void changed() { ++generation_; }

  ScreenMode mode_ = ScreenMode::graphics;
  int textRows_ = kGraphicsTextRows;
  std::vector<std::uint8_t> raster_;
  std::array<std::uint8_t, 16> palette_ = kDefaultPalette;
  std::vector<TextCell> cells_;  // kTextColumns * textRows_
  int foreground_ = 15;
  Point position_;
  int cursorRow_ = 1;
  int cursorColumn_ = 1;
  std::uint64_t generation_ = 0;
};

}  // namespace brax
