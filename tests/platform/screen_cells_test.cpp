// Reading cells back from the screen as a player reads them.

#include "platform/screen_cells.h"

#include <gtest/gtest.h>

#include "platform/display.h"

namespace brax {
namespace {

TEST(ScreenCellsTest, GraphicsCellsReadFromTheirPixels) {
  Display display;
  display.setTextColour(10);
  display.setTextPosition(3, 5);
  display.writeText("AB_ 7", false);
  EXPECT_EQ(shownText(display, 3, 5, 5), "AB_ 7");
  EXPECT_EQ(shownCode(display, 3, 5), 'A');
  EXPECT_EQ(shownCode(display, 1, 1), ' ') << "a cell of attribute 0 alone is a space";
  display.fillBox(40, 16, 40, 16, 4);  // one pixel of another colour into the 'B'
  EXPECT_EQ(shownCode(display, 3, 6), -1);
  EXPECT_EQ(shownText(display, 3, 5, 3), "A?_");
  display.fillBox(32, 16, 39, 23, 0);  // the 'A' painted over
  EXPECT_EQ(shownCode(display, 3, 5), ' ') << "a text painted over reads as what covers it";
}

TEST(ScreenCellsTest, TextModeCellsAndTheGridsEdges) {
  Display display;
  display.setScreenMode(ScreenMode::text);
  display.setTextRows(kTextModeRows);
  display.setTextPosition(25, 79);
  display.writeText("XYZ", false);  // Z wraps to the next row
  EXPECT_EQ(shownText(display, 25, 79, 5), "XY") << "cells past column 80 are left out";
  EXPECT_EQ(shownCode(display, 26, 1), -1);
  EXPECT_EQ(shownCode(display, 0, 1), -1);
  EXPECT_EQ(shownCode(display, 1, 81), -1);
}

}  // namespace
}  // namespace brax
