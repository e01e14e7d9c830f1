// The two character sets (8x8 for the graphics mode, 8x14 for the text mode):
// stroke positions of the box-drawing characters (the board's flood fills
// depend on them, and lines must join across cells), the printable ASCII
// glyphs, reading a glyph back to its code, and the code page 437 to Unicode
// mapping.

#include "platform/font.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace brax {
namespace {

bool pixelOn(const Glyph& glyph, int x, int y) { return (glyph[static_cast<std::size_t>(y)] >> (7 - x)) & 1; }

std::string describe(const Glyph& glyph) {
  std::string text;
  for (std::uint8_t row : glyph) {
    text += '\n';
    for (int x = 0; x < 8; ++x) text += ((row >> (7 - x)) & 1) ? '#' : '.';
  }
  return text;
}

// One of the two character sets, seen as pixels, with the rows its
// horizontal lines run on.
struct Face {
  const char* name;
  int height;
  int singleRow;
  int doubleRows[2];
  bool (*on)(int code, int x, int y);

  std::string describe(int code) const {
    std::string text = std::string(" (") + name + " code " + std::to_string(code) + ")";
    for (int y = 0; y < height; ++y) {
      text += '\n';
      for (int x = 0; x < 8; ++x) text += on(code, x, y) ? '#' : '.';
    }
    return text;
  }
  // The rows on which column x is set, as a mask with bit y for row y.
  unsigned columnRows(int code, int x) const {
    unsigned rows = 0;
    for (int y = 0; y < height; ++y) {
      if (on(code, x, y)) rows |= 1u << y;
    }
    return rows;
  }
  // The columns of row y that are set, bit 7 for column 0.
  unsigned rowBits(int code, int y) const {
    unsigned bits = 0;
    for (int x = 0; x < 8; ++x) {
      if (on(code, x, y)) bits |= 0x80u >> x;
    }
    return bits;
  }
};

bool graphicsPixel(int code, int x, int y) {
  return pixelOn(glyphFor(static_cast<std::uint8_t>(code)), x, y);
}
bool textModePixel(int code, int x, int y) {
  return (textModeGlyphFor(static_cast<std::uint8_t>(code))[static_cast<std::size_t>(y)] >> (7 - x)) & 1;
}

const Face kFaces[] = {
    {"8x8", 8, 3, {2, 4}, graphicsPixel},
    {"8x14", 14, 6, {5, 7}, textModePixel},
};

// ---- Exact rows of the lines and corners that close the board's frames ----

struct ExactCase {
  int code;
  Glyph rows;
};

constexpr ExactCase kExactCases[] = {
    // Double vertical: columns 2-3 and 5-6 on every row.
    {186, {0x36, 0x36, 0x36, 0x36, 0x36, 0x36, 0x36, 0x36}},
    // Double horizontal: rows 2 and 4 across the cell.
    {205, {0x00, 0x00, 0xFF, 0x00, 0xFF, 0x00, 0x00, 0x00}},
    // Single lines: columns 3-4, row 3.
    {179, {0x18, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18}},
    {196, {0x00, 0x00, 0x00, 0xFF, 0x00, 0x00, 0x00, 0x00}},
    // Double corners: the outer stroke runs on from row 2 or 4 into columns
    // 2-3 or 5-6 with no gap, the inner one likewise.
    {201, {0x00, 0x00, 0x3F, 0x30, 0x37, 0x36, 0x36, 0x36}},
    {187, {0x00, 0x00, 0xFE, 0x06, 0xF6, 0x36, 0x36, 0x36}},
    {200, {0x36, 0x36, 0x37, 0x30, 0x3F, 0x00, 0x00, 0x00}},
    {188, {0x36, 0x36, 0xF6, 0x06, 0xFE, 0x00, 0x00, 0x00}},
    // Blocks.
    {219, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
    {220, {0x00, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF}},
    {221, {0xF0, 0xF0, 0xF0, 0xF0, 0xF0, 0xF0, 0xF0, 0xF0}},
    {222, {0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F}},
    {223, {0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x00}},
};

TEST(FontTest, LinesCornersAndBlocksHaveTheirExactRows) {
  for (const ExactCase& c : kExactCases) {
    EXPECT_EQ(glyphFor(static_cast<std::uint8_t>(c.code)), c.rows)
        << "code " << c.code << describe(glyphFor(static_cast<std::uint8_t>(c.code)));
  }
}

// ---- The double verticals where a single line joins them ----

struct JunctionCase {
  int code;
  std::uint8_t unbrokenStroke;  // the outer stroke, present on every row
  int joiningColumn;            // the edge column the single line arrives at
};

constexpr JunctionCase kJunctionCases[] = {
    {199, 0x30, 7},  // left side of a frame: stroke 2-3 outside, line from the right
    {182, 0x06, 0},  // right side: stroke 5-6 outside, line from the left
};

TEST(FontTest, JunctionsKeepTheOuterStrokeUnbrokenAndMeetTheSingleLineRow) {
  for (const Face& face : kFaces) {
    for (const JunctionCase& c : kJunctionCases) {
      for (int y = 0; y < face.height; ++y) {
        EXPECT_EQ(face.rowBits(c.code, y) & c.unbrokenStroke, c.unbrokenStroke)
            << "outer stroke broken on row " << y << face.describe(c.code);
        EXPECT_EQ(face.on(c.code, c.joiningColumn, y), face.on(196, c.joiningColumn, y))
            << "joins the single line on the wrong row at row " << y << face.describe(c.code);
      }
    }
  }
}

// ---- Every line glyph meets its neighbours with the shared stroke positions ----

enum class Arm { none, single, dual };

struct ArmCase {
  int code;
  Arm up, down, left, right;
};

constexpr Arm kNone = Arm::none;
constexpr Arm kSingle = Arm::single;
constexpr Arm kDouble = Arm::dual;

// Up, down, left, right.
constexpr ArmCase kArmCases[] = {
    {179, kSingle, kSingle, kNone, kNone},
    {180, kSingle, kSingle, kSingle, kNone},
    {181, kSingle, kSingle, kDouble, kNone},
    {182, kDouble, kDouble, kSingle, kNone},
    {183, kNone, kDouble, kSingle, kNone},
    {184, kNone, kSingle, kDouble, kNone},
    {185, kDouble, kDouble, kDouble, kNone},
    {186, kDouble, kDouble, kNone, kNone},
    {187, kNone, kDouble, kDouble, kNone},
    {188, kDouble, kNone, kDouble, kNone},
    {189, kDouble, kNone, kSingle, kNone},
    {190, kSingle, kNone, kDouble, kNone},
    {191, kNone, kSingle, kSingle, kNone},
    {192, kSingle, kNone, kNone, kSingle},
    {193, kSingle, kNone, kSingle, kSingle},
    {194, kNone, kSingle, kSingle, kSingle},
    {195, kSingle, kSingle, kNone, kSingle},
    {196, kNone, kNone, kSingle, kSingle},
    {197, kSingle, kSingle, kSingle, kSingle},
    {198, kSingle, kSingle, kNone, kDouble},
    {199, kDouble, kDouble, kNone, kSingle},
    {200, kDouble, kNone, kNone, kDouble},
    {201, kNone, kDouble, kNone, kDouble},
    {202, kDouble, kNone, kDouble, kDouble},
    {203, kNone, kDouble, kDouble, kDouble},
    {204, kDouble, kDouble, kNone, kDouble},
    {205, kNone, kNone, kDouble, kDouble},
    {206, kDouble, kDouble, kDouble, kDouble},
    {207, kSingle, kNone, kDouble, kDouble},
    {208, kDouble, kNone, kSingle, kSingle},
    {209, kNone, kSingle, kDouble, kDouble},
    {210, kNone, kDouble, kSingle, kSingle},
    {211, kDouble, kNone, kNone, kSingle},
    {212, kSingle, kNone, kNone, kDouble},
    {213, kNone, kSingle, kNone, kDouble},
    {214, kNone, kDouble, kNone, kSingle},
    {215, kDouble, kDouble, kSingle, kSingle},
    {216, kSingle, kSingle, kDouble, kDouble},
    {217, kSingle, kNone, kSingle, kNone},
    {218, kNone, kSingle, kNone, kSingle},
};

unsigned verticalArmBits(Arm arm) { return arm == Arm::none ? 0x00 : arm == Arm::single ? 0x18 : 0x36; }
unsigned horizontalArmRows(const Face& face, Arm arm) {
  if (arm == Arm::none) return 0;
  if (arm == Arm::single) return 1u << face.singleRow;
  return (1u << face.doubleRows[0]) | (1u << face.doubleRows[1]);
}

TEST(FontTest, EveryLineGlyphLeavesItsCellOnTheSharedStrokes) {
  for (const Face& face : kFaces) {
    for (const ArmCase& c : kArmCases) {
      EXPECT_EQ(face.rowBits(c.code, 0), verticalArmBits(c.up)) << "top edge" << face.describe(c.code);
      EXPECT_EQ(face.rowBits(c.code, face.height - 1), verticalArmBits(c.down))
          << "bottom edge" << face.describe(c.code);
      EXPECT_EQ(face.columnRows(c.code, 0), horizontalArmRows(face, c.left)) << "left edge" << face.describe(c.code);
      EXPECT_EQ(face.columnRows(c.code, 7), horizontalArmRows(face, c.right))
          << "right edge" << face.describe(c.code);
    }
  }
}

Arm armOf(const ArmCase& c, int side) {
  const Arm arms[] = {c.up, c.down, c.left, c.right};
  return arms[side];
}
constexpr int kUp = 0, kDown = 1, kLeft = 2, kRight = 3;

TEST(FontTest, EveryTwoLineGlyphsWhoseArmsMeetJoinWholly) {
  for (const Face& face : kFaces) {
    for (const ArmCase& a : kArmCases) {
      for (const ArmCase& b : kArmCases) {
        // a to the left of b: a's right column meets b's left column.
        if (armOf(a, kRight) != Arm::none && armOf(a, kRight) == armOf(b, kLeft)) {
          EXPECT_EQ(face.columnRows(a.code, 7), face.columnRows(b.code, 0))
              << face.name << " " << a.code << " beside " << b.code << face.describe(a.code) << face.describe(b.code);
        }
        // a above b: a's bottom row meets b's top row.
        if (armOf(a, kDown) != Arm::none && armOf(a, kDown) == armOf(b, kUp)) {
          EXPECT_EQ(face.rowBits(a.code, face.height - 1), face.rowBits(b.code, 0))
              << face.name << " " << a.code << " over " << b.code << face.describe(a.code) << face.describe(b.code);
        }
      }
    }
  }
}

TEST(FontTest, TheHalvesOfTheIntegralMeetOnOneStroke) {
  for (const Face& face : kFaces) {
    EXPECT_EQ(face.rowBits(244, face.height - 1), 0x18u) << face.describe(244);
    EXPECT_EQ(face.rowBits(245, 0), 0x18u) << face.describe(245);
  }
}

// ---- The shades tile without seams ----

TEST(FontTest, ShadesContinueOnePatternAcrossCells) {
  struct ShadeCase {
    int code;
    int onOfEight;  // pixels set in every eight
  };
  constexpr ShadeCase kShades[] = {{176, 2}, {177, 4}, {178, 6}};
  for (const Face& face : kFaces) {
    for (const ShadeCase& c : kShades) {
      // Two cells by two, as they stand side by side and one above the other.
      const int width = 16, height = 2 * face.height;
      auto on = [&](int x, int y) { return face.on(c.code, x % 8, y % face.height); };
      int set = 0;
      for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
          set += on(x, y);
          if (x + 4 < width) {
            EXPECT_EQ(on(x, y), on(x + 4, y)) << "seam at (" << x << ", " << y << ")" << face.describe(c.code);
          }
          if (y + 2 < height) {
            EXPECT_EQ(on(x, y), on(x, y + 2)) << "seam at (" << x << ", " << y << ")" << face.describe(c.code);
          }
        }
      }
      EXPECT_EQ(set * 8, c.onOfEight * width * height) << face.describe(c.code);
    }
  }
}

// ---- Frames built of the line characters are closed to a 4-connected fill ----

// A bitmap of cells with a blank margin of one pixel all round, so that the
// outside of a frame is one connected region.
class CellBitmap {
 public:
  CellBitmap(const Face& face, const std::vector<std::vector<int>>& cells)
      : width_(static_cast<int>(cells[0].size()) * 8 + 2),
        height_(static_cast<int>(cells.size()) * face.height + 2),
        on_(static_cast<std::size_t>(width_ * height_), false) {
    for (std::size_t row = 0; row < cells.size(); ++row) {
      for (std::size_t column = 0; column < cells[row].size(); ++column) {
        for (int y = 0; y < face.height; ++y) {
          for (int x = 0; x < 8; ++x) {
            at(1 + static_cast<int>(column) * 8 + x, 1 + static_cast<int>(row) * face.height + y) =
                face.on(cells[row][column], x, y);
          }
        }
      }
    }
  }

  /// The blank pixels reachable from (x, y) by horizontal and vertical steps.
  std::vector<bool> fillFrom(int x, int y) const {
    std::vector<bool> reached(on_.size(), false);
    std::vector<std::pair<int, int>> pending{{x, y}};
    while (!pending.empty()) {
      const auto [px, py] = pending.back();
      pending.pop_back();
      if (px < 0 || py < 0 || px >= width_ || py >= height_) continue;
      const std::size_t index = static_cast<std::size_t>(py * width_ + px);
      if (on_[index] || reached[index]) continue;
      reached[index] = true;
      pending.push_back({px + 1, py});
      pending.push_back({px - 1, py});
      pending.push_back({px, py + 1});
      pending.push_back({px, py - 1});
    }
    return reached;
  }

  bool reached(const std::vector<bool>& fill, int x, int y) const {
    return fill[static_cast<std::size_t>(y * width_ + x)];
  }

 private:
  std::vector<bool>::reference at(int x, int y) { return on_[static_cast<std::size_t>(y * width_ + x)]; }

  int width_;
  int height_;
  std::vector<bool> on_;
};

// A pixel of the frame: cell column and pixel column, cell row and pixel row,
// the row given as in the 8x8 cell (0-1 above the lines' band, 2-4 the band,
// 5-7 below it) so that one probe serves both sets.
struct Probe {
  const char* region;
  int column, x, row, y;
};

struct FrameCase {
  const char* name;
  std::vector<std::vector<int>> cells;
  std::vector<Probe> probes;
};

// The row in a face's cell that stands where row y of the 8x8 cell does.
int faceRow(const Face& face, int y) {
  if (y < 2) return y;
  if (y <= 4) return face.singleRow + y - 3;
  return face.height - 8 + y;
}

TEST(FontTest, DoubleFramesAreClosedOnTheirStrokes) {
  const FrameCase cases[] = {
      {"double frame",
       {{201, 205, 187}, {186, 32, 186}, {200, 205, 188}},
       {{"outside", 0, -1, 0, -1},
        {"outside", 3, 0, 3, 0},
        {"outside", 0, 0, 0, 0},    // corner of 201 outside its strokes
        {"outside", 2, 7, 2, 7},    // corner of 188 outside its strokes
        {"between strokes", 1, 3, 0, 3},
        {"between strokes", 0, 4, 1, 0},
        {"inside", 1, 4, 1, 4},
        {"inside", 0, 7, 1, 0}}},
      {"double frame divided by a single line",
       {{201, 205, 187}, {186, 32, 186}, {199, 196, 182}, {186, 32, 186}, {200, 205, 188}},
       {{"outside", 0, -1, 0, -1},
        {"outside", 0, 0, 2, 3},    // left of 199's outer stroke
        {"outside", 2, 7, 2, 3},    // right of 182's outer stroke
        {"between strokes", 1, 3, 0, 3},
        {"upper inside", 1, 4, 1, 4},
        {"upper inside", 1, 4, 2, 2},
        {"lower inside", 1, 4, 3, 4},
        {"lower inside", 1, 4, 2, 4}}},
  };
  for (const Face& face : kFaces) {
    for (const FrameCase& c : cases) {
      const CellBitmap bitmap(face, c.cells);
      // Bitmap coordinates of a probe, past the one-pixel margin.
      auto at = [&face](const Probe& p) {
        return std::pair<int, int>{1 + p.column * 8 + p.x, 1 + p.row * face.height + faceRow(face, p.y)};
      };
      for (const Probe& from : c.probes) {
        const auto [fromX, fromY] = at(from);
        const std::vector<bool> fill = bitmap.fillFrom(fromX, fromY);
        for (const Probe& to : c.probes) {
          const auto [toX, toY] = at(to);
          const bool sameRegion = std::string(from.region) == to.region;
          EXPECT_EQ(bitmap.reached(fill, toX, toY), sameRegion)
              << face.name << " " << c.name << ": fill from " << from.region << " (" << fromX << ", " << fromY
              << ") " << (sameRegion ? "misses " : "leaks into ") << to.region << " (" << toX << ", " << toY << ")";
        }
      }
    }
  }
}

// ---- Printable ASCII ----

bool faceBlank(const Face& face, int code) {
  for (int y = 0; y < face.height; ++y) {
    if (face.rowBits(code, y) != 0) return false;
  }
  return true;
}

bool faceSame(const Face& face, int a, int b) {
  for (int y = 0; y < face.height; ++y) {
    if (face.rowBits(a, y) != face.rowBits(b, y)) return false;
  }
  return true;
}

bool isBlankCode(int code) { return code == 0 || code == ' ' || code == 255; }

TEST(FontTest, EveryCodeIsDrawnAndOnlyTheBlankOnesAreBlank) {
  for (const Face& face : kFaces) {
    for (int code = 0; code <= 255; ++code) EXPECT_EQ(faceBlank(face, code), isBlankCode(code)) << face.describe(code);
  }
}

TEST(FontTest, EveryDrawnGlyphDiffersFromEveryOther) {
  for (const Face& face : kFaces) {
    for (int a = 0; a <= 255; ++a) {
      for (int b = a + 1; b <= 255; ++b) {
        if (isBlankCode(a) || isBlankCode(b)) continue;
        EXPECT_FALSE(faceSame(face, a, b)) << face.name << " codes " << a << " and " << b << " look alike";
      }
    }
  }
}

TEST(FontTest, LettersAndDigitsKeepTheCellSpacing) {
  const Face& graphics = kFaces[0];
  const Face& textMode = kFaces[1];
  std::string characters;
  for (char c = 'A'; c <= 'Z'; ++c) characters += c;
  for (char c = 'a'; c <= 'z'; ++c) characters += c;
  for (char c = '0'; c <= '9'; ++c) characters += c;
  for (char c : characters) {
    for (const Face& face : kFaces) EXPECT_EQ(face.columnRows(c, 7), 0u) << "touches the next cell" << face.describe(c);
    // The 8x14 cell keeps its last row blank under descenders too.
    EXPECT_EQ(textMode.rowBits(c, 13), 0u) << "touches the row below" << textMode.describe(c);
  }
  // Capitals and digits stand on the baseline: nothing below it.
  for (char c : std::string("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789")) {
    EXPECT_EQ(graphics.rowBits(c, 7), 0u) << "below the baseline" << graphics.describe(c);
    for (int y = 11; y < 14; ++y) EXPECT_EQ(textMode.rowBits(c, y), 0u) << "below the baseline" << textMode.describe(c);
  }
}

TEST(FontTest, UnderscoreCursorSitsAtTheBottomOfTheCell) {
  const Glyph& cursor = glyphFor('_');
  EXPECT_EQ(cursor[7], 0xFF) << describe(cursor);
  for (int y = 0; y < 6; ++y) EXPECT_EQ(cursor[static_cast<std::size_t>(y)], 0) << "row " << y << describe(cursor);
}

// ---- Reading glyphs back ----

TEST(FontTest, EveryGlyphReadsBackAsItsCode) {
  for (int code = 0; code <= 255; ++code) {
    EXPECT_EQ(codeForGlyph(glyphFor(static_cast<std::uint8_t>(code))), isBlankCode(code) ? ' ' : code)
        << "code " << code;
  }
}

TEST(FontTest, BlankReadsAsSpaceAndUnknownPixelsAsNothing) {
  Glyph stray = glyphFor('A');
  stray[3] ^= 0x01;
  const struct {
    const char* name;
    Glyph pixels;
    int code;
  } cases[] = {
      {"blank", Glyph{}, ' '},
      {"blank code 0", glyphFor(0), ' '},
      {"blank code 255", glyphFor(255), ' '},
      {"one pixel", {0, 0, 0, 0x10, 0, 0, 0, 0}, -1},
      {"checkerboard, the medium shade", {0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55}, 177},
      {"the cell's outline", {0xFF, 0x81, 0x81, 0x81, 0x81, 0x81, 0x81, 0xFF}, -1},
      {"A with a stray pixel", stray, -1},
  };
  for (const auto& c : cases) EXPECT_EQ(codeForGlyph(c.pixels), c.code) << c.name;
}

// ---- Unicode ----

TEST(FontTest, UnicodeOfCodePage437) {
  const struct {
    int code;
    char32_t unicode;
  } cases[] = {
      {0, U' '},       {1, U'\u263A'},  {32, U' '},      {65, U'A'},      {126, U'~'},
      {127, U'\u2302'}, {128, U'\u00C7'}, {176, U'\u2591'}, {179, U'\u2502'}, {182, U'\u2562'},
      {186, U'\u2551'}, {187, U'\u2557'}, {188, U'\u255D'}, {196, U'\u2500'}, {199, U'\u255F'},
      {200, U'\u255A'}, {201, U'\u2554'}, {205, U'\u2550'}, {218, U'\u250C'}, {219, U'\u2588'},
      {223, U'\u2580'}, {225, U'\u00DF'}, {254, U'\u25A0'}, {255, U'\u00A0'},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(unicodeFor(static_cast<std::uint8_t>(c.code)), c.unicode) << "code " << c.code;
  }
}

TEST(FontTest, UnicodeKeepsAsciiAndGivesEveryOtherCodeItsOwnCharacter) {
  for (int code = 32; code <= 126; ++code) {
    EXPECT_EQ(unicodeFor(static_cast<std::uint8_t>(code)), static_cast<char32_t>(code)) << "code " << code;
  }
  for (int code = 179; code <= 218; ++code) {
    const char32_t u = unicodeFor(static_cast<std::uint8_t>(code));
    EXPECT_TRUE(u >= 0x2500 && u <= 0x257F) << "code " << code << " is not a box-drawing character";
  }
  for (int a = 1; a <= 255; ++a) {
    for (int b = a + 1; b <= 255; ++b) {
      EXPECT_NE(unicodeFor(static_cast<std::uint8_t>(a)), unicodeFor(static_cast<std::uint8_t>(b)))
          << "codes " << a << " and " << b;
    }
  }
}

}  // namespace
}  // namespace brax
