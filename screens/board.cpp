// The game board: the score panel with its double frame on the right, the
// ROLL, ACCEPT and QUIT buttons with their shadows, the rolling column and the
// kept area, all on a cyan background.

#include "screens/board.h"

#include <string>

#include "game/state.h"
#include "platform/pc.h"
#include "screens/board_geometry.h"
#include "screens/board_layout.h"
#include "screens/screen_texts.h"
#include "screens/text_layout.h"

namespace brax {

namespace {

// The panel's own attributes; the rest of the board's are in board_layout.h.
constexpr int kRuledLine = 1;  // blue
constexpr int kRedLine = 4;

using namespace boxDrawing;

// The panel covers text rows 1..35 and columns 45..80.
constexpr int kPanelTop = 1, kPanelBottom = 35, kPanelLeft = 45, kPanelRight = 80;
constexpr int kPanelInnerWidth = kPanelRight - kPanelLeft - 1;  // 34 columns between the sides

std::string repeated(int count, char code) { return std::string(static_cast<std::size_t>(count), code); }

void drawPanelSidesAndTop() {
  for (int row = kPanelTop; row <= kPanelBottom; ++row) {
    writeAt(row, kPanelLeft, std::string(1, kDoubleVertical));
    writeAt(row, kPanelRight, std::string(1, kDoubleVertical));
  }
  writeAt(kPanelTop, kPanelLeft, repeated(kPanelRight - kPanelLeft + 1, kDoubleHorizontal));
}

void writePlayers() {
  writeAt(kScoresHeading);
  for (int j = 1; j <= game.playerCount; ++j) {
    const PlayerRecord& player = game.players[static_cast<std::size_t>(j)];
    writeAt(scoreRow(j), kScoreNameColumn, player.name);
    setTextPosition(scoreRow(j), kScoreColumn);
    writeNumber(player.score, true);
  }
}

// Six blue rules under the player rows, each joined to the frame's sides.
void drawRuledLines() {
  for (int k = 1; k <= 6; ++k) {
    const int row = 5 * k + 4;
    setTextColour(kRuledLine);
    writeAt(row, kPanelLeft + 1, repeated(kPanelInnerWidth, kSingleHorizontal));
    setTextColour(kBoardDark);
    writeAt(row, kPanelLeft, std::string(1, kDoubleVerticalSingleRight));
    writeAt(row, kPanelRight, std::string(1, kDoubleVerticalSingleLeft));
  }
}

void drawPanelCornersAndBottom() {
  writeAt(kPanelTop, kPanelLeft, std::string(1, kDoubleTopLeft));
  writeAt(kPanelTop, kPanelRight, std::string(1, kDoubleTopRight));
  writeAt(kPanelBottom, kPanelLeft, std::string(1, kDoubleBottomLeft));
  writeAt(kPanelBottom, kPanelRight, std::string(1, kDoubleBottomRight));
  writeAt(kPanelBottom, kPanelLeft + 1, repeated(kPanelInnerWidth, kDoubleHorizontal));
}

// The red line runs between the inner strokes of the top and bottom edges;
// the three dots sit between it and the frame's left side.
void drawRedLineAndDots() {
  drawLine(400, 5, 400, 273, kRedLine);
  for (int y : {136, 60, 210}) {
    drawEllipse(375, y, 6.0, kBoardDark);
    floodFill(375, y, kBoardDark, kBoardDark);
  }
}

/// A framed button with its label and a solid L-shaped shadow along the
/// frame's left side (from `shadowTop` down) and bottom, five pixels wide.
struct BoardButton {
  Box frame;
  PlacedText label;
  int shadowTop;
};

constexpr BoardButton kButtons[] = {
    {kRollButton, kRollLabel, 24},
    {kAcceptButton, kAcceptLabel, 25},
    {kQuitButton, kQuitLabel, 305},
};

/// How far the shadow lies to the left of and below its button's frame.
constexpr int kShadowOffset = 5;

void drawButton(const BoardButton& button) {
  const Box& frame = button.frame;
  setTextPosition(button.label.row, button.label.column);
  drawBox(frame, kBoardDark);
  writeText(button.label.text, true);
  const int left = frame.x1 - kShadowOffset;
  const int bottom = frame.y2 + kShadowOffset;
  drawLine(frame.x1, button.shadowTop, left, button.shadowTop, kForeground);
  lineTo(left, bottom, kForeground);
  lineTo(frame.x2 - kShadowOffset, bottom, kForeground);
  lineTo(frame.x2 - kShadowOffset, frame.y2, kForeground);
  floodFill(left + 1, button.shadowTop + 1, kBoardDark, kBoardDark);
}

// The panel's shadow: its outline ends beside the frame's outer strokes (the
// left side's at x 354, the bottom edge's at y 276), which close the region.
void drawPanelShadow() {
  drawLine(353, 13, 343, 13, kBoardDark);
  lineTo(343, 285, kBoardDark);
  lineTo(628, 285, kBoardDark);
  lineTo(628, 277, kBoardDark);
  floodFill(344, 14, kBoardDark, kBoardDark);
}

/// A blank square with its dark shadow box drawn first, under it.
void drawSquare(const Box& square, const Box& shadow) {
  fillBox(shadow, kBoardDark);
  drawBlankSquare(square);
}

void drawRollingColumn() {
  for (int i = 1; i <= kDicePlaces; ++i) drawSquare(rollingSquare(i), rollingShadow(i));
}

// Column by column, top to bottom within each.
void drawKeptArea() {
  for (int slot = 1; slot <= kDicePlaces; ++slot) {
    const int c = keptSlotColumn(slot), r = keptSlotRow(slot);
    drawSquare(keptSquare(c, r), keptShadow(c, r));
  }
}

}  // namespace

void drawBoard() {
  setTextColour(kBoardDark, kBoardPaleBlue);
  drawPanelSidesAndTop();
  writePlayers();
  drawRuledLines();
  drawPanelCornersAndBottom();
  drawRedLineAndDots();
  for (const BoardButton& button : kButtons) drawButton(button);
  drawPanelShadow();
  // Everything outside the dark frames turns cyan; the insides of the panel
  // and of the buttons keep attribute 0.
  floodFill(0, 0, kBoardCyan, kBoardDark);
  // The squares come after the fill, so their shadows lie on cyan.
  drawRollingColumn();
  drawKeptArea();
  // The title and the playing order each hid the pointer once.
  mouseShow();
  mouseShow();
}

}  // namespace brax
