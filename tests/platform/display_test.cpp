/*
 * Checks the state Display keeps around its pixels: palette, foreground, text cursor, text grid,
 * images and the generation counter. The reset tests first call dirty to move these away from
 * their defaults, then make one call and check what it restores and what it leaves. Generation is
 * compared with a value read just before the calls under test: it must rise when pixels, cells or
 * palette change and stay put otherwise. The colour table serves two tests, one of which relies on
 * its order.
 */
#include "platform/display.h"

#include <gtest/gtest.h>

#include "support/screen_compare.h"

namespace brax {
namespace {

using ::brax::testing::regionIs;

struct ColourCase {
  int displayColour;
  Rgb rgb;
};
// The rows fit one rule: bits 0 to 2 add 170 to blue, green and red, and bits 3 to 5 add 85 to the
// same channels. So 20 = 16 + 4 gives red 170 and green 85, and 9 = 8 + 1 gives blue 255. The
// palette test indexes the first sixteen rows by attribute, so further rows belong at the end.
constexpr ColourCase colourCases[] = {
    {0, {0, 0, 0}},        {1, {0, 0, 170}},      {2, {0, 170, 0}},       {3, {0, 170, 170}},
    {4, {170, 0, 0}},      {5, {170, 0, 170}},    {20, {170, 85, 0}},     {7, {170, 170, 170}},
    {56, {85, 85, 85}},    {57, {85, 85, 255}},   {58, {85, 255, 85}},    {59, {85, 255, 255}},
    {60, {255, 85, 85}},   {61, {255, 85, 255}},  {62, {255, 255, 85}},   {63, {255, 255, 255}},
    {6, {170, 170, 0}},    {9, {0, 0, 255}},      {15, {170, 170, 255}},  {32, {85, 0, 0}},
};

TEST(EgaColour, FollowsTheBitRule) {
  for (const ColourCase& c : colourCases) {
    EXPECT_EQ(egaColour(c.displayColour), c.rgb) << "display colour " << c.displayColour;
  }
}

TEST(EgaColour, DefaultPaletteGivesTheStandardSixteenColours) {
  // The default palette's display colours are the first sixteen rows of the table, in order.
  for (int attribute = 0; attribute < 16; ++attribute) {
    EXPECT_EQ(egaColour(kDefaultPalette[attribute]), colourCases[attribute].rgb) << "attribute " << attribute;
  }
}

TEST(Display, StartsClearedInGraphicsWith43Rows) {
  Display d;
  EXPECT_EQ(d.screenMode(), ScreenMode::graphics);
  EXPECT_EQ(d.textRows(), 43);
  EXPECT_EQ(d.foreground(), 15);
  EXPECT_EQ(d.palette(), kDefaultPalette);
  EXPECT_EQ(d.cursorRow(), 1);
  EXPECT_EQ(d.cursorColumn(), 1);
  EXPECT_TRUE(regionIs(d, 0, 0, 639, 349, 0));
}

// Draws, recolours and writes so that a reset has something to undo.
void dirty(Display& d) {
  // The fill comes first because the text must land on top of it. This needs a Display in graphics
  // mode: in text mode the fill is ignored and the background 33 does not reach palette entry 0.
  // Afterwards the foreground is 9 and the cursor stands at row 7, column 14.
  d.fillBox(0, 0, 639, 349, 6);
  d.setPaletteEntry(3, 40);
  d.setTextColour(9, 33);
  d.setTextPosition(7, 12);
  d.writeText("AB", false);
}

TEST(Display, ModeSwitchResetsScreenPaletteCursorAndForeground) {
  struct Case {
    ScreenMode mode;
    int rows;
    int foreground;
  };
  // The first case asks for the mode that is already on, so it shows that setScreenMode resets
  // even without a change of mode, unlike setTextRows.
  constexpr Case cases[] = {{ScreenMode::graphics, 43, 15}, {ScreenMode::text, 25, 7}};
  for (const Case& c : cases) {
    Display d;
    dirty(d);
    const auto before = d.generation();
    d.setScreenMode(c.mode);
    EXPECT_EQ(d.screenMode(), c.mode);
    EXPECT_EQ(d.textRows(), c.rows);
    EXPECT_EQ(d.foreground(), c.foreground);
    EXPECT_EQ(d.palette(), kDefaultPalette);
    EXPECT_EQ(d.cursorRow(), 1);
    EXPECT_EQ(d.cursorColumn(), 1);
    // This cell held the A written by dirty.
    EXPECT_EQ(d.textCell(7, 12).character, ' ');
    EXPECT_TRUE(regionIs(d, 0, 0, 639, 349, 0));
    EXPECT_GT(d.generation(), before);
  }
}

TEST(Display, ChangingTheRowCountResetsButKeepsTheForeground) {
  Display d;
  dirty(d);
  d.setTextRows(25);
  EXPECT_EQ(d.textRows(), 25);
  // The one setting that survives here; a mode switch would have put back 15 or 7.
  EXPECT_EQ(d.foreground(), 9);
  EXPECT_EQ(d.palette(), kDefaultPalette);
  EXPECT_EQ(d.cursorRow(), 1);
  EXPECT_EQ(d.cursorColumn(), 1);
  EXPECT_TRUE(regionIs(d, 0, 0, 639, 349, 0));
}

TEST(Display, AskingForTheCurrentOrAnUnknownRowCountChangesNothing) {
  // 43 is the count already in force; the others are not accepted as row counts.
  for (int rows : {43, 30, 0, -1}) {
    Display d;
    dirty(d);
    const auto raster = d.raster();
    const auto palette = d.palette();
    const auto generation = d.generation();
    d.setTextRows(rows);
    EXPECT_EQ(d.textRows(), 43) << rows;
    EXPECT_EQ(d.raster(), raster) << rows;
    EXPECT_EQ(d.palette(), palette) << rows;
    EXPECT_EQ(d.cursorRow(), 7) << rows;
    // Column 12 plus the two characters that dirty wrote.
    EXPECT_EQ(d.cursorColumn(), 14) << rows;
    EXPECT_EQ(d.generation(), generation) << rows;
  }
}

TEST(Display, ClearScreenKeepsPaletteAndForeground) {
  Display d;
  dirty(d);
  d.clearScreen();
  EXPECT_TRUE(regionIs(d, 0, 0, 639, 349, 0));
  EXPECT_EQ(d.palette()[3], 40);
  // The background that dirty set through setTextColour, so a cleared screen shows display colour
  // 33, not black.
  EXPECT_EQ(d.palette()[0], 33);
  EXPECT_EQ(d.foreground(), 9);
  EXPECT_EQ(d.cursorRow(), 1);
  EXPECT_EQ(d.cursorColumn(), 1);
  EXPECT_EQ(d.textCell(7, 12).character, ' ');
  EXPECT_EQ(d.textCell(7, 12).attribute, 0);
}

TEST(Display, PaletteEntryZeroRecoloursAClearedScreenWithoutTouchingPixels) {
  Display d;
  d.clearScreen();
  const auto raster = d.raster();
  const auto before = d.generation();
  d.setPaletteEntry(0, 9);
  EXPECT_EQ(d.raster(), raster);
  EXPECT_EQ(egaColour(d.palette()[0]), (Rgb{0, 0, 255}));
  // Pixels hold attributes, and the palette turns them into colours. The raster is the same, yet
  // the picture is now blue, so the counter has to rise.
  EXPECT_GT(d.generation(), before);
  d.resetPalette();
  EXPECT_EQ(d.palette(), kDefaultPalette);
}

TEST(Display, TextColourWithBackgroundSetsPaletteEntryZeroInGraphicsOnly) {
  Display graphics;
  graphics.setTextColour(14, 1);
  EXPECT_EQ(graphics.foreground(), 14);
  EXPECT_EQ(graphics.palette()[0], 1);

  Display text;
  text.setScreenMode(ScreenMode::text);
  text.setTextColour(14, 1);
  EXPECT_EQ(text.foreground(), 14);
  // In text mode the second argument leaves the palette alone, and entry 0 keeps its default 0.
  EXPECT_EQ(text.palette()[0], 0);

  Display plain;
  plain.setTextColour(3);
  EXPECT_EQ(plain.foreground(), 3);
  EXPECT_EQ(plain.palette(), kDefaultPalette);
}

TEST(Display, PaletteEntryOutsideTheSixteenIsIgnored) {
  Display d;
  for (int attribute : {-1, 16, 1000}) d.setPaletteEntry(attribute, 5);
  EXPECT_EQ(d.palette(), kDefaultPalette);
}

TEST(Display, GenerationRisesOnlyWhenTheScreenChanges) {
  Display d;
  // The box and the text must not overlap, or filling again would wipe the text and raise the
  // counter. The cells at row 5, columns 5 and 6 cover x 32-47 and y 32-39, clear of the box.
  d.fillBox(10, 10, 20, 20, 4);
  d.setTextPosition(5, 5);
  d.writeText("42", false);

  auto generation = d.generation();
  d.fillBox(10, 10, 20, 20, 4);  // same pixels again
  d.setTextPosition(5, 5);
  d.writeText("42", false);  // same cells again
  d.setPaletteEntry(1, 1);   // already that colour
  // A new foreground counts for later writes only, so it changes nothing on the screen.
  d.setTextColour(5);
  EXPECT_EQ(d.generation(), generation);

  d.plotPoint(0, 0, 1);
  EXPECT_GT(d.generation(), generation);
  // Read again so that the palette change is measured apart from the point.
  generation = d.generation();
  d.setPaletteEntry(1, 9);
  EXPECT_GT(d.generation(), generation);
}

TEST(CaptureImage, TakesCornersInEitherOrder) {
  Display d;
  d.plotPoint(3, 4, 7);
  d.plotPoint(5, 6, 2);
  // Both corners are included, so columns 3-5 and rows 4-6 make a 3x3 image. Its coordinates start
  // at 0 in the top left corner whichever corners were passed, so at(2, 2) is screen pixel (5, 6).
  const Image forward = d.captureImage(3, 4, 5, 6);
  const Image backward = d.captureImage(5, 6, 3, 4);
  const Image mixed = d.captureImage(5, 4, 3, 6);
  EXPECT_EQ(forward.width, 3);
  EXPECT_EQ(forward.height, 3);
  EXPECT_EQ(forward.at(0, 0), 7);
  EXPECT_EQ(forward.at(2, 2), 2);
  EXPECT_EQ(forward.at(1, 1), 0);
  EXPECT_EQ(backward.pixels, forward.pixels);
  EXPECT_EQ(mixed.pixels, forward.pixels);
}

TEST(PutImage, ReplacesEveryPixelAttributeZeroIncluded) {
  Display d;
  d.drawLine(100, 100, 103, 100, 5);  // a 4x2 image: the top row 5, the bottom row 0
  const Image image = d.captureImage(100, 100, 103, 101);
  // The target is filled with 12 so that the image's bottom row of zeros shows: it must replace
  // the 12, not let it through.
  d.fillBox(10, 10, 30, 30, 12);
  d.putImage(12, 14, image);
  EXPECT_TRUE(regionIs(d, 12, 14, 15, 14, 5));
  EXPECT_TRUE(regionIs(d, 12, 15, 15, 15, 0));
  EXPECT_TRUE(regionIs(d, 10, 10, 30, 13, 12));
  EXPECT_TRUE(regionIs(d, 16, 14, 30, 15, 12));
  EXPECT_EQ(d.graphicsPosition(), (Point{12, 14}));
}

TEST(PutImage, DrawsOnlyTheOnScreenPartOfARectangleReachingOff) {
  Display d;
  Image image{3, 3, std::vector<std::uint8_t>(9, 8)};
  d.putImage(-1, -2, image);
  // With the corner at (-1, -2), image columns 1 and 2 land on x = 0 and 1, and only image row 2
  // is on the screen, at y = 0.
  EXPECT_TRUE(regionIs(d, 0, 0, 1, 0, 8));
  EXPECT_TRUE(regionIs(d, 2, 0, 3, 2, 0));
  EXPECT_TRUE(regionIs(d, 0, 1, 1, 2, 0));
  d.putImage(638, 348, image);
  EXPECT_TRUE(regionIs(d, 638, 348, 639, 349, 8));
  d.putImage(2000000000, -2000000000, image);  // wholly off: nothing, no wrap-around
  EXPECT_EQ(d.pixel(0, 0), 8);
}

TEST(PutImage, IgnoresAnImageWithTooFewPixels) {
  Display d;
  // A 4x4 image needs 16 pixels and has 3; nothing of it is drawn, not even those three.
  const Image broken{4, 4, std::vector<std::uint8_t>(3, 9)};
  d.putImage(0, 0, broken);
  EXPECT_TRUE(regionIs(d, 0, 0, 639, 349, 0));
}

TEST(CaptureImage, CutsARectangleReachingOffToTheScreen) {
  Display d;
  d.fillBox(0, 0, 639, 349, 3);
  // Columns -5 to 1 are cut to 0-1 and rows -5 to 2 to 0-2, hence 2 by 3.
  const Image corner = d.captureImage(-5, -5, 1, 2);
  EXPECT_EQ(corner.width, 2);
  EXPECT_EQ(corner.height, 3);
  const Image off = d.captureImage(700, 0, 900, 10);
  EXPECT_EQ(off.width, 0);
  EXPECT_TRUE(off.pixels.empty());
}

TEST(Display, TextModeIgnoresGraphicsDrawing) {
  Display d;
  d.setScreenMode(ScreenMode::text);
  const Image image{1, 1, {5}};
  // Read after the mode switch, which raises the counter itself.
  const auto generation = d.generation();
  d.drawLine(0, 0, 10, 10, 4);
  d.lineTo(20, 0, 4);
  d.drawBox(0, 0, 10, 10, 4);
  d.fillBox(0, 0, 10, 10, 4);
  d.plotPoint(3, 3, 4);
  d.floodFill(5, 5, 4, 2);
  d.drawEllipse(50, 50, 10, 4);
  d.drawEllipse(50, 50, 10, 4, 2.0);
  d.putImage(1, 1, image);
  EXPECT_TRUE(regionIs(d, 0, 0, 639, 349, 0));
  EXPECT_EQ(d.generation(), generation);
}

TEST(Display, TextCellOutsideTheGridReadsBlank) {
  Display d;
  // One step outside the grid of 43 rows and 80 columns on each side; both count from 1.
  for (auto [row, column] : {std::pair{0, 1}, {44, 1}, {1, 0}, {1, 81}}) {
    EXPECT_EQ(d.textCell(row, column).character, ' ');
    EXPECT_EQ(d.textCell(row, column).attribute, 0);
  }
}

}  // namespace
}  // namespace brax
