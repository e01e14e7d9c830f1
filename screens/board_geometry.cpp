#include "screens/board_geometry.h"

#include "platform/pc.h"
#include "screens/images.h"

namespace brax {

namespace {
constexpr int kSquareColour = 15;      // the dice squares are white
constexpr int kFrameColour = 8;        // dark grey outlines, one pixel outside each square
constexpr int kBackgroundColour = 3;   // the cyan of the board behind the markers
constexpr int kSquareWidth = 40;       // a white box spans x..x+40 (41 pixels)
constexpr int kSquareHeight = 30;      // and y..y+30 (31 pixels)
constexpr int kKeptSlots = 6;

/// A white box of 41 x 31 pixels at (x, y) with its frame one pixel outside.
void blankFramedSquare(int x, int y) {
  fillBox(x, y, x + kSquareWidth, y + kSquareHeight, kSquareColour);
  drawBox(x - 1, y - 1, x + kSquareWidth + 1, y + kSquareHeight + 1, kFrameColour);
}
}  // namespace

void drawDieFace(int value, int x, int y) {
  if (value < 1 || value > 6) return;
  putImage(x, y, images.faceImage[value]);
}

// Slots fill column by column: 1, 2, 3 down the first column, 4, 5, 6 down the second.
int keptSlotColumn(int n) { return n < 4 ? 1 : 2; }

int keptSlotRow(int n) {
  if (n < 1 || n > kKeptSlots) return 0;
  return (n - 1) % 3 + 1;
}

void blankRollingSquare(int i) {
  fillBox(rollingSquareX, rollingSquareY(i), rollingSquareX + kSquareWidth, rollingSquareY(i) + kSquareHeight,
          kSquareColour);
}

void blankRollingColumn() {
  for (int i = 1; i <= 6; ++i) blankFramedSquare(rollingSquareX, rollingSquareY(i));
}

// Column by column, top to bottom within each, the order the board draws them in.
void blankKeptArea() {
  for (int slot = 1; slot <= kKeptSlots; ++slot) blankFramedSquare(keptSlotX(slot), keptSlotY(slot));
}

void clearMarkerStrip() {
  fillBox(kMarkerStrip.x1, kMarkerStrip.y1, kMarkerStrip.x2, kMarkerStrip.y2, kBackgroundColour);
}

}  // namespace brax
