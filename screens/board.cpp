// The game board: the score panel with its double frame on the right, the
// ROLL, ACCEPT and QUIT buttons with their shadows, the rolling column and the
// kept area, all on a cyan background.

#include "screens/board.h"

#include <string>

#include "game/state.h"
#include "platform/pc.h"
#include "screens/text_layout.h"

namespace brax {

namespace {

// Attributes of the board; entry 0 shows pale blue while the board is up.
constexpr int kPaleBlueColour = 15;  // display colour put into palette entry 0
constexpr int kRuledLine = 1;        // blue
constexpr int kBackground = 3;       // cyan
constexpr int kRedLine = 4;
constexpr int kDark = 8;             // frames, texts, shadows, dots, outlines
constexpr int kWhite = 15;           // dice squares

using namespace boxDrawing;

// The panel covers text rows 1..35 and columns 45..80.
constexpr int kPanelTop = 1, kPanelBottom = 35, kPanelLeft = 45, kPanelRight = 80;
constexpr int kPanelInnerWidth = kPanelRight - kPanelLeft - 1;  // 34 columns between the sides
constexpr int kNameColumn = 52;
constexpr int kScoreColumn = 62;

/// Writes `text` at (row, column) followed by a line end, as every board text is.

std::string repeated(int count, char code) { return std::string(static_cast<std::size_t>(count), code); }

/// The text row of player j's line in the panel.
constexpr int playerRow(int j) { return 5 * j + 2; }

void drawPanelSidesAndTop() {
  for (int row = kPanelTop; row <= kPanelBottom; ++row) {
    writeAt(row, kPanelLeft, std::string(1, kDoubleVertical));
    writeAt(row, kPanelRight, std::string(1, kDoubleVertical));
  }
  writeAt(kPanelTop, kPanelLeft, repeated(kPanelRight - kPanelLeft + 1, kDoubleHorizontal));
}

void writePlayers() {
  writeAt(2, 60, "SCORES");
  for (int j = 1; j <= game.playerCount; ++j) {
    const PlayerRecord& player = game.players[static_cast<std::size_t>(j)];
    writeAt(playerRow(j), kNameColumn, player.name);
    setTextPosition(playerRow(j), kScoreColumn);
    writeNumber(player.score, true);
  }
}

// Six blue rules under the player rows, each joined to the frame's sides.
void drawRuledLines() {
  for (int k = 1; k <= 6; ++k) {
    const int row = 5 * k + 4;
    setTextColour(kRuledLine);
    writeAt(row, kPanelLeft + 1, repeated(kPanelInnerWidth, kSingleHorizontal));
    setTextColour(kDark);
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
    drawEllipse(375, y, 6.0, kDark);
    floodFill(375, y, kDark, kDark);
  }
}

/// A framed button with its label and a solid L-shaped shadow along the
/// frame's left side (from `shadowTop` down) and bottom, five pixels wide.
struct BoardButton {
  int row, column;
  const char* label;
  int x1, y1, x2, y2;  // the frame
  int shadowTop;
};

constexpr BoardButton kButtons[] = {
    {4, 14, "ROLL", 99, 20, 145, 37, 24},
    {4, 26, "ACCEPT", 195, 20, 260, 37, 25},
    {39, 60, "QUIT", 468, 300, 514, 317, 305},
};

/// How far the shadow lies to the left of and below its button's frame.
constexpr int kShadowOffset = 5;

void drawButton(const BoardButton& button) {
  setTextPosition(button.row, button.column);
  drawBox(button.x1, button.y1, button.x2, button.y2, kDark);
  writeText(button.label, true);
  const int left = button.x1 - kShadowOffset;
  const int bottom = button.y2 + kShadowOffset;
  drawLine(button.x1, button.shadowTop, left, button.shadowTop, kForeground);
  lineTo(left, bottom, kForeground);
  lineTo(button.x2 - kShadowOffset, bottom, kForeground);
  lineTo(button.x2 - kShadowOffset, button.y2, kForeground);
  floodFill(left + 1, button.shadowTop + 1, kDark, kDark);
}

// The panel's shadow: its outline ends beside the frame's outer strokes (the
// left side's at x 354, the bottom edge's at y 276), which close the region.
void drawPanelShadow() {
  drawLine(353, 13, 343, 13, kDark);
  lineTo(343, 285, kDark);
  lineTo(628, 285, kDark);
  lineTo(628, 277, kDark);
  floodFill(344, 14, kDark, kDark);
}

/// A white square with its dark outline one pixel outside and its shadow
/// box (x1, y1)-(x1 + 40, y1 + 30) drawn first.
void drawSquare(int x, int y, int shadowX, int shadowY) {
  fillBox(shadowX, shadowY, shadowX + 40, shadowY + 30, kDark);
  fillBox(x, y, x + 40, y + 30, kWhite);
  drawBox(x - 1, y - 1, x + 41, y + 31, kDark);
}

void drawRollingColumn() {
  for (int i = 1; i <= 6; ++i) drawSquare(50, 40 * i + 15, 42, 40 * i + 20);
}

// Column by column, top to bottom within each.
void drawKeptArea() {
  for (int c = 1; c <= 2; ++c) {
    for (int r = 1; r <= 3; ++r) drawSquare(50 * c + 150, 40 * r + 55, 50 * c + 143, 40 * r + 60);
  }
}

}  // namespace

void drawBoard() {
  setTextColour(kDark, kPaleBlueColour);
  drawPanelSidesAndTop();
  writePlayers();
  drawRuledLines();
  drawPanelCornersAndBottom();
  drawRedLineAndDots();
  for (const BoardButton& button : kButtons) drawButton(button);
  drawPanelShadow();
  // Everything outside the dark frames turns cyan; the insides of the panel
  // and of the buttons keep attribute 0.
  floodFill(0, 0, kBackground, kDark);
  // The squares come after the fill, so their shadows lie on cyan.
  drawRollingColumn();
  drawKeptArea();
  // The title and the playing order each hid the pointer once.
  mouseShow();
  mouseShow();
}

}  // namespace brax
