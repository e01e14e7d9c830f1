// Reading the screen back as text, cell by cell.

#include "platform/script/screen_text.h"

#include <gtest/gtest.h>

#include "platform/font.h"

namespace brax {
namespace {

/// The cell at 0-based `column` of a row string (cells can be 1 to 3 bytes).
std::string cellAt(const std::string& row, int column) {
  std::size_t i = 0;
  for (int c = 0; c <= column; ++c) {
    std::size_t length = 1;
    const auto lead = static_cast<unsigned char>(row[i]);
    if (lead >= 0xF0) length = 4;
    else if (lead >= 0xE0) length = 3;
    else if (lead >= 0xC0) length = 2;
    if (c == column) return row.substr(i, length);
    i += length;
  }
  return {};
}

TEST(ScreenTextTest, AClearedGraphicsScreenReadsAsFortyThreeRowsOfSpaces) {
  Display display;
  const std::vector<std::string> rows = screenText(display);
  ASSERT_EQ(rows.size(), 43u);
  for (const std::string& row : rows) EXPECT_EQ(row, std::string(80, ' '));
}

TEST(ScreenTextTest, CellsReadAsTheirGlyphInAnyOneAttribute) {
  Display display;
  display.setTextColour(14);
  display.setTextPosition(2, 3);
  display.writeText("Hi 7", false);
  display.setTextColour(1);
  display.setTextPosition(43, 79);
  display.writeText("\xC9\xCD", false);  // double corner and line, the board's frame
  const std::vector<std::string> rows = screenText(display);
  EXPECT_EQ(rows[1].substr(0, 8), "  Hi 7  ");
  EXPECT_EQ(cellAt(rows[42], 78), "\u2554");
  EXPECT_EQ(cellAt(rows[42], 79), "\u2550");
}

TEST(ScreenTextTest, AnythingButOneGlyphOverAttributeZeroIsUnreadable) {
  Display display;
  display.setTextPosition(1, 1);
  display.writeText("AB", false);
  display.plotPoint(0, 0, 4);  // a pixel of another colour in the A
  Glyph lone{};
  lone[7] = 0x01;
  ASSERT_EQ(codeForGlyph(lone), -1) << "the test needs a pattern that is no glyph";
  display.plotPoint(8 * 5 + 7, 7, 9);  // one pixel alone in the cell at column 6
  display.setTextColour(0);
  display.setTextPosition(1, 10);
  display.writeText("X", false);  // a glyph in attribute 0 is an empty cell
  const std::vector<std::string> rows = screenText(display);
  EXPECT_EQ(cellAt(rows[0], 0), kUnreadableCell);
  EXPECT_EQ(cellAt(rows[0], 1), "B");
  EXPECT_EQ(cellAt(rows[0], 5), kUnreadableCell);
  EXPECT_EQ(cellAt(rows[0], 9), " ");
}

TEST(ScreenTextTest, DrawingThatHappensToMatchAGlyphReadsAsIt) {
  Display display;
  display.fillBox(16, 8, 23, 15, 5);  // the whole cell at row 2, column 3 in one attribute
  const std::vector<std::string> rows = screenText(display);
  EXPECT_EQ(cellAt(rows[1], 2), utf8ForCode(static_cast<std::uint8_t>(codeForGlyph(Glyph{0xFF, 0xFF, 0xFF, 0xFF,
                                                                                            0xFF, 0xFF, 0xFF, 0xFF}))));
  EXPECT_EQ(cellAt(rows[1], 2), "\u2588") << "the full block";
}

TEST(ScreenTextTest, TheTextModeReadsItsEightyByTwentyFiveCells) {
  Display display;
  display.setScreenMode(ScreenMode::text);
  display.setTextRows(25);
  display.setTextPosition(25, 78);
  display.writeText("BRAX", false);  // the X would go past the last row
  const std::vector<std::string> rows = screenText(display);
  ASSERT_EQ(rows.size(), 25u);
  EXPECT_EQ(rows[24].substr(77), "BRA");
  EXPECT_EQ(rows[0], std::string(80, ' '));
}

TEST(ScreenTextTest, EveryCodeReadsBackAsItselfInEitherMode) {
  constexpr int kPerRow = 64;  // codes 0..255 on four rows
  for (ScreenMode mode : {ScreenMode::graphics, ScreenMode::text}) {
    Display display;
    display.setScreenMode(mode);
    display.setTextRows(mode == ScreenMode::graphics ? 43 : 25);
    display.setTextColour(11);
    for (int code = 0; code <= 255; ++code) {
      display.setTextPosition(1 + code / kPerRow, 1 + code % kPerRow);
      display.writeText(std::string(1, static_cast<char>(code)), false);
    }
    const std::vector<std::string> rows = screenText(display);
    for (int code = 0; code <= 255; ++code) {
      const auto c = static_cast<std::uint8_t>(code);
      // In the graphics mode only pixels are read, so the blank no-break space reads as a space.
      const std::string expected = mode == ScreenMode::graphics && code == 255 ? " " : utf8ForCode(c);
      EXPECT_EQ(cellAt(rows[static_cast<std::size_t>(code / kPerRow)], code % kPerRow), expected)
          << (mode == ScreenMode::graphics ? "graphics" : "text") << " mode, code " << code;
      EXPECT_NE(utf8ForCode(c), kUnreadableCell) << "code " << code << " reads like an unreadable cell";
    }
  }
}

TEST(ScreenTextTest, CodePageCharactersBecomeUtf8) {
  struct Case { std::uint8_t code; const char* utf8; };
  const Case cases[] = {{'A', "A"}, {0xBA, "\u2551"}, {0xE1, "\u00DF"}, {0xB0, "\u2591"}, {0, " "}};
  for (const Case& c : cases) EXPECT_EQ(utf8ForCode(c.code), c.utf8) << int(c.code);
}

}  // namespace
}  // namespace brax
