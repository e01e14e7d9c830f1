#include "screens/board_geometry.h"

#include "platform/pc.h"
#include "screens/images.h"

namespace brax {

void drawDieFace(int value, int x, int y) {
  if (value < 1 || value > 6) return;
  putImage(x, y, images.faceImage[value]);
}

void drawBlankSquare(const Box& square) {
  fillBox(square, kBoardWhite);
  drawBox(outlineOf(square), kBoardDark);
}

void blankRollingSquare(int i) { fillBox(rollingSquare(i), kBoardWhite); }

void blankRollingColumn() {
  for (int i = 1; i <= kDicePlaces; ++i) drawBlankSquare(rollingSquare(i));
}

// Column by column, top to bottom within each, the order the board draws them in.
void blankKeptArea() {
  for (int slot = 1; slot <= kDicePlaces; ++slot) drawBlankSquare(keptSquare(keptSlotColumn(slot), keptSlotRow(slot)));
}

void clearMarkerStrip() { fillBox(kMarkerStrip, kBoardCyan); }

}  // namespace brax
