/*
 * Checks how writeText and writeNumber put characters at the cursor, move it and draw the glyphs.
 * Results are read back twice: as character codes through textCell, and as pixels through
 * cellShows, which works out the expected cell from the font. The number of text rows decides the
 * cell height, 8 or 14 pixels. Tests that set several things do so in the order mode, rows,
 * colour, position, text, since a mode switch resets rows, foreground and cursor, and a new row
 * count sends the cursor home.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/display.h"
#include "platform/font.h"
#include "support/screen_compare.h"

namespace brax {
namespace {

using ::brax::testing::regionIs;

/// The characters of `count` cells from (row, column) on, as a string.
std::string cellsText(const Display& d, int row, int column, int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += static_cast<char>(d.textCell(row, column + i).character);
  return text;
}

/// The cell at (row, column), `height` pixels tall, shows the glyph of `code`
/// (8x8, or the text mode's 8x14) in `foreground` over attribute 0.
::testing::AssertionResult cellShows(const Display& d, int row, int column, int height, std::uint8_t code,
                                     int foreground) {
  // The height picks the character set and also bounds the loop below, so it must be 8 or
  // kTextModeCellHeight; a larger value would read past the glyph.
  const std::uint8_t* glyph = height == 8 ? glyphFor(code).data() : textModeGlyphFor(code).data();
  // Rows and columns count from 1: with height 8, the cell at row 3, column 5 starts at pixel (32,
  // 16).
  const int left = 8 * (column - 1);
  const int top = height * (row - 1);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < 8; ++x) {
      // Bit 7 of a glyph row is the leftmost pixel.
      const bool set = (glyph[y] >> (7 - x)) & 1;
      const int expected = set ? foreground : 0;
      if (d.pixel(left + x, top + y) != expected) {
        return ::testing::AssertionFailure() << "code " << int(code) << " pixel (" << left + x << ", " << top + y
                                             << ") is " << d.pixel(left + x, top + y) << ", expected " << expected;
      }
    }
  }
  return ::testing::AssertionSuccess();
}

TEST(WriteNumber, WritesSignDigitsAndATrailingSpace) {
  struct Case {
    int value;
    const char* text;
  };
  // A number that is not negative gets a space where the minus sign would stand, so 7 and -7 take
  // the same width.
  constexpr Case cases[] = {{0, " 0 "}, {7, " 7 "}, {10000, " 10000 "}, {-50, "-50 "}, {-32768, "-32768 "},
                            {32767, " 32767 "}};
  for (const Case& c : cases) {
    Display d;
    d.setTextPosition(4, 10);
    d.writeNumber(c.value, false);
    const int length = static_cast<int>(std::string(c.text).size());
    // Reads one cell more than was written; it must still be blank.
    EXPECT_EQ(cellsText(d, 4, 10, length + 1), std::string(c.text) + " ") << c.value;
    EXPECT_EQ(d.cursorRow(), 4);
    EXPECT_EQ(d.cursorColumn(), 10 + length) << c.value;
    d.writeNumber(c.value, true);
    EXPECT_EQ(d.cursorRow(), 5);
    EXPECT_EQ(d.cursorColumn(), 1);
  }
}

TEST(WriteText, RedrawsTheWholeCellInForegroundOverAttributeZero) {
  Display d;
  // The text covers x 32-63 and y 16-23 of this area. Filling with 6 first shows that the unset
  // pixels of a glyph are written as 0, while the neighbouring cells stay 6.
  d.fillBox(0, 0, 100, 60, 6);
  d.setTextColour(12);
  d.setTextPosition(3, 5);
  const std::string text = "A#\xBA\xCD";
  d.writeText(text, false);
  for (int i = 0; i < 4; ++i) {
    // char may be signed, so codes above 127 go through an unsigned type before they are compared
    // or looked up.
    const auto code = static_cast<std::uint8_t>(text[static_cast<std::size_t>(i)]);
    EXPECT_TRUE(cellShows(d, 3, 5 + i, 8, code, 12));
    EXPECT_EQ(d.textCell(3, 5 + i).character, code);
    EXPECT_EQ(d.textCell(3, 5 + i).attribute, 12);
  }
  // The cells around keep what was drawn there.
  EXPECT_TRUE(regionIs(d, 0, 16, 31, 23, 6));
  EXPECT_TRUE(regionIs(d, 64, 16, 100, 23, 6));
  EXPECT_TRUE(regionIs(d, 0, 15, 100, 15, 6));
  EXPECT_TRUE(regionIs(d, 0, 24, 100, 24, 6));
  EXPECT_EQ(d.cursorColumn(), 9);
}

TEST(WriteText, SpacesClearCellsToAttributeZero) {
  Display d;
  d.fillBox(0, 0, 639, 349, 9);
  d.setTextPosition(2, 1);
  d.writeText(std::string(80, ' '), true);
  EXPECT_TRUE(regionIs(d, 0, 8, 639, 15, 0));
  EXPECT_TRUE(regionIs(d, 0, 0, 639, 7, 9));
  EXPECT_TRUE(regionIs(d, 0, 16, 639, 349, 9));
}

TEST(WriteText, MovesTheCursorAndWrapsAfterColumnEighty) {
  struct Case {
    int row, column;
    std::string text;
    bool lineEnd;
    int endRow, endColumn;
  };
  // After column 80 the cursor waits at 81, and the wrap happens only when another character
  // comes. From column 79, a and b fill 79 and 80, and c wraps to (2, 1), leaving the cursor at
  // (2, 2). A line end at column 81 therefore moves down one row, while 81 characters and a line
  // end finish on row 3.
  const Case cases[] = {
      {1, 1, "", true, 2, 1},  // an empty text with a line end only moves the cursor
      {5, 7, "", false, 5, 7},
      {1, 1, "abc", false, 1, 4},
      {1, 79, "abc", false, 2, 2},
      {1, 1, std::string(80, 'x'), false, 1, 81},  // after the last column until a character follows
      {1, 1, std::string(80, 'x'), true, 2, 1},    // a full row and a line end: one row down, not two
      {1, 1, std::string(81, 'x'), true, 3, 1},
  };
  for (const Case& c : cases) {
    Display d;
    d.setTextPosition(c.row, c.column);
    d.writeText(c.text, c.lineEnd);
    EXPECT_EQ(d.cursorRow(), c.endRow) << c.text.size() << " from " << c.column;
    EXPECT_EQ(d.cursorColumn(), c.endColumn) << c.text.size() << " from " << c.column;
  }
  Display d;
  d.setTextPosition(1, 79);
  d.writeText("abc", false);
  EXPECT_EQ(cellsText(d, 1, 79, 2), "ab");
  EXPECT_EQ(d.textCell(2, 1).character, 'c');
  EXPECT_TRUE(cellShows(d, 2, 1, 8, 'c', 15));
}

TEST(WriteText, EmptyTextChangesNoPixel) {
  Display d;
  const auto generation = d.generation();
  d.writeText("", true);
  EXPECT_EQ(d.generation(), generation);
  EXPECT_TRUE(regionIs(d, 0, 0, 639, 349, 0));
}

TEST(WriteText, DropsTextPastTheLastRow) {
  Display d;
  // Covers text row 43 (y 336-343) and the strip under the grid: 43 * 8 = 344, so six pixel rows
  // are left over.
  d.fillBox(0, 336, 639, 349, 4);
  d.setTextPosition(43, 80);
  d.writeText("xy", false);
  EXPECT_EQ(d.textCell(43, 80).character, 'x');
  // The y wrapped to row 44, outside the grid, and was dropped; the screen does not scroll. Later
  // texts, numbers and line ends leave the cursor here until setTextPosition brings it back.
  EXPECT_EQ(d.cursorRow(), 44);
  EXPECT_EQ(d.cursorColumn(), 1);
  d.writeText("more text", true);
  d.writeText("", true);
  d.writeNumber(-5, true);
  EXPECT_EQ(d.cursorRow(), 44);
  EXPECT_EQ(d.cursorColumn(), 1);
  EXPECT_TRUE(regionIs(d, 0, 344, 639, 349, 4));  // below the grid: no cell, never written
  // The x took the last cell, x 632-639; the rest of the row is untouched.
  EXPECT_TRUE(regionIs(d, 0, 336, 631, 343, 4));
  d.setTextPosition(1, 1);
  d.writeText("ok", false);
  EXPECT_EQ(cellsText(d, 1, 1, 2), "ok");
}

TEST(SetTextPosition, KeepsTheCursorInTheGrid) {
  struct Case {
    int row, column, endRow, endColumn;
  };
  // Row and column are limited separately: (-7, 40) becomes (1, 40). Column 81 can be reached by
  // writing but not by this call.
  constexpr Case cases[] = {{1, 1, 1, 1}, {43, 80, 43, 80}, {0, 0, 1, 1}, {99, 99, 43, 80}, {-7, 40, 1, 40}};
  for (const Case& c : cases) {
    Display d;
    d.setTextPosition(c.row, c.column);
    EXPECT_EQ(d.cursorRow(), c.endRow);
    EXPECT_EQ(d.cursorColumn(), c.endColumn);
  }
  Display text;
  text.setScreenMode(ScreenMode::text);
  text.setTextPosition(30, 1);
  EXPECT_EQ(text.cursorRow(), 25);
}

TEST(TextMode, DrawsCellsEightByFourteenWithItsOwnGlyphs) {
  Display d;
  d.setScreenMode(ScreenMode::text);
  d.setTextRows(25);
  d.setTextColour(10);
  d.setTextPosition(2, 3);
  d.writeText("A\xC9\xCD\xBB", false);
  d.setTextPosition(3, 3);
  d.writeText("\xBA", false);
  d.setTextPosition(25, 80);
  d.writeText("\xBC", false);
  const std::string row2 = "A\xC9\xCD\xBB";
  for (int i = 0; i < 4; ++i) {
    EXPECT_TRUE(cellShows(d, 2, 3 + i, kTextModeCellHeight, static_cast<std::uint8_t>(row2[i]), 10));
  }
  EXPECT_TRUE(cellShows(d, 3, 3, kTextModeCellHeight, 0xBA, 10));
  EXPECT_TRUE(cellShows(d, 25, 80, kTextModeCellHeight, 0xBC, 10));  // the last cell ends on y = 349
  EXPECT_EQ(d.textCell(25, 80).character, 0xBC);
  EXPECT_EQ(d.textCell(2, 4).attribute, 10);
}

TEST(TextMode, CellHeightFollowsTheRowCountInEitherMode) {
  struct Case {
    ScreenMode mode;
    int rows, height;
  };
  // Both modes are paired with both row counts, which shows that the glyph height depends on the
  // rows alone.
  constexpr Case cases[] = {{ScreenMode::graphics, 43, 8},
                            {ScreenMode::graphics, 25, kTextModeCellHeight},
                            {ScreenMode::text, 25, kTextModeCellHeight},
                            {ScreenMode::text, 43, 8}};
  for (const Case& c : cases) {
    Display d;
    d.setScreenMode(c.mode);
    d.setTextRows(c.rows);
    d.setTextColour(11);
    d.setTextPosition(3, 2);
    d.writeText("A", false);
    EXPECT_TRUE(cellShows(d, 3, 2, c.height, 'A', 11)) << c.rows << " rows";
  }
}

TEST(TextMode, StackedDoubleVerticalsJoinWithoutGaps) {
  Display d;
  d.setScreenMode(ScreenMode::text);
  d.setTextColour(10);
  for (int row = 2; row <= 4; ++row) {
    // Writing moves the cursor right, so it is set anew for each row. Rows 2 to 4 of 14 pixels
    // span y 14-55, and column 10 starts at x = 72, which puts the strokes at 74-75 and 77-78.
    d.setTextPosition(row, 10);
    d.writeText("\xBA", false);
  }
  // The strokes of code 186 stand on pixel columns 2-3 and 5-6 of every row of the cell.
  EXPECT_TRUE(regionIs(d, 74, 14, 75, 55, 10));
  EXPECT_TRUE(regionIs(d, 77, 14, 78, 55, 10));
}

}  // namespace
}  // namespace brax
