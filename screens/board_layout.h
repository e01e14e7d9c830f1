#pragma once
// Where everything stands on the game board and which attributes it is drawn
// in: the one description that the board's drawing, the turn rules, the
// command dispatchers, the main flow's score panel, the dialogs over the
// board and the random-play tool's hit targets all read. Pixels of the
// 640x350 screen; a box includes both of its corners.

#include <array>

#include "platform/box.h"
#include "platform/pc.h"

namespace brax {

// ---- Attributes (the default palette; entry 0 shows pale blue while the board is up) ----

/// Cyan: the board's background, the ground the logo and the marker are
/// drawn on so that they sit on the board, and the title's background.
constexpr int kBoardCyan = 3;
/// Dark grey: the board's frames, texts, button frames, shadows, dots and
/// square outlines, and the dialogs' frames.
constexpr int kBoardDark = 8;
/// White: the dice squares.
constexpr int kBoardWhite = 15;
/// The display colour (a pale blue) that drawBoard puts into palette entry 0:
/// the insides of the score panel and of the buttons.
constexpr int kBoardPaleBlue = 15;

// ---- Boxes (platform/box.h) drawn ----

inline void fillBox(const Box& box, int colour) { fillBox(box.x1, box.y1, box.x2, box.y2, colour); }
inline void drawBox(const Box& box, int colour) { drawBox(box.x1, box.y1, box.x2, box.y2, colour); }

// ---- Dice squares: the rolling column and the kept area ----

/// The places of the rolling column and the slots of the kept area.
constexpr int kDicePlaces = 6;

/// A square's white box spans 40 pixels right and 30 down from its top-left
/// corner (41 x 31 pixels); a face is put at that corner.
constexpr Box squareAt(int x, int y) { return {x, y, x + 40, y + 30}; }

/// Top-left corner of the white box of rolling-column place i (1..6).
constexpr int kRollingSquareX = 50;
constexpr int rollingSquareY(int i) { return 40 * i + 15; }
constexpr Box rollingSquare(int i) { return squareAt(kRollingSquareX, rollingSquareY(i)); }
/// The shadow box of place i lies 8 pixels left of and 5 below its square.
constexpr Box rollingShadow(int i) { return shifted(rollingSquare(i), -8, 5); }

/// The kept slots fill column by column: 1, 2, 3 down the first column, 4, 5,
/// 6 down the second. keptSlotColumn is 1 for n < 4, else 2.
constexpr int keptSlotColumn(int n) { return n < 4 ? 1 : 2; }
/// 1 for n = 1 or 4, 2 for 2 or 5, 3 for 3 or 6, otherwise 0.
constexpr int keptSlotRow(int n) { return n < 1 || n > kDicePlaces ? 0 : (n - 1) % 3 + 1; }
/// Top-left corner of the white box of the kept square in column c (1, 2), row r (1..3).
constexpr Box keptSquare(int column, int row) { return squareAt(50 * column + 150, 40 * row + 55); }
/// Its shadow lies 7 pixels left of and 5 below it (one pixel less far left
/// than the rolling column's: the board has always been drawn so).
constexpr Box keptShadow(int column, int row) { return shifted(keptSquare(column, row), -7, 5); }
/// Top-left corner of kept slot n, where its face goes.
constexpr int keptSlotX(int n) { return keptSquare(keptSlotColumn(n), keptSlotRow(n)).x1; }
constexpr int keptSlotY(int n) { return keptSquare(keptSlotColumn(n), keptSlotRow(n)).y1; }

// ---- The die faces ----

/// The seven places a pip can take on a face.
enum PipSpot : int {
  kPipTopLeft,
  kPipTopRight,
  kPipMiddleLeft,
  kPipCentre,
  kPipMiddleRight,
  kPipBottomLeft,
  kPipBottomRight,
  kPipSpots
};
/// Where each spot's pip is centred, from the top-left corner a face is put
/// at (drawDieFace's x, y): a pip is a dark disc reaching 4 pixels to the
/// sides and 3 up and down. The face's picture begins with the outline one
/// pixel outside the box it was drawn on, so it sits one pixel right of and
/// below where it was drawn.
constexpr std::array<Point, kPipSpots> kPipCentres{{
    {11, 8}, {31, 8}, {11, 16}, {21, 16}, {31, 16}, {11, 24}, {31, 24},
}};
constexpr unsigned pipBit(PipSpot spot) { return 1u << spot; }
/// The spots each face 1..6 shows a pip on, one bit per spot; entry 0 is no face.
constexpr std::array<unsigned, 7> kFacePips{{
    0,
    pipBit(kPipCentre),
    pipBit(kPipTopLeft) | pipBit(kPipBottomRight),
    pipBit(kPipTopLeft) | pipBit(kPipCentre) | pipBit(kPipBottomRight),
    pipBit(kPipTopLeft) | pipBit(kPipTopRight) | pipBit(kPipBottomLeft) | pipBit(kPipBottomRight),
    pipBit(kPipTopLeft) | pipBit(kPipTopRight) | pipBit(kPipCentre) | pipBit(kPipBottomLeft) | pipBit(kPipBottomRight),
    pipBit(kPipTopLeft) | pipBit(kPipTopRight) | pipBit(kPipMiddleLeft) | pipBit(kPipMiddleRight) |
        pipBit(kPipBottomLeft) | pipBit(kPipBottomRight),
}};

// ---- The scoring markers and the picks ----

/// Top-left pixel of the scoring marker beside place i (1..6): (5, 40i + 20).
constexpr int kMarkerX = 5;
constexpr int markerY(int i) { return 40 * i + 20; }
/// A point inside the marker's white arrow, from its top-left: the arrow is
/// filled from here, and a marker shows beside a place when this is white.
constexpr Point kMarkerInside{1, 7};
/// The strip left of the rolling column that holds the markers.
constexpr Box kMarkerStrip{5, 60, 40, 280};
/// A click strictly between a band's top and bottom in the marker strip picks
/// its place. Intended: the first two bands are 19 pixels high and the other
/// four only 16, as the game has always answered; they lie within the markers.
constexpr std::array<Box, kDicePlaces> kPickBands{{
    {5, 59, 40, 79},
    {5, 99, 40, 119},
    {5, 139, 40, 156},
    {5, 179, 40, 196},
    {5, 219, 40, 236},
    {5, 259, 40, 276},
}};

// ---- Buttons: a click strictly inside the frame hits ----

constexpr Box kRollButton{99, 20, 145, 37};
constexpr Box kAcceptButton{195, 20, 260, 37};
constexpr Box kQuitButton{468, 300, 514, 317};

// ---- The score panel's player lines (text rows and columns) ----

/// The text row of player j's line in the panel.
constexpr int scoreRow(int j) { return 5 * j + 2; }
constexpr int kScoreNameColumn = 52;
constexpr int kScoreColumn = 62;
/// From here to the turn points the line is blanked after a score is written.
constexpr int kScoreBlanksColumn = 68;
constexpr int kTurnPointsColumn = 72;
constexpr int kWinnerColumn = 71;

// ---- The bust: the logo shown over the board ----

/// Top-left corner of the 197 x 61 logo while a bust's tone falls.
constexpr int kBustLogoX = 130, kBustLogoY = 230;
/// Filled with the board's cyan afterwards: a little larger than the logo.
constexpr Box kBustLogoCover{110, 220, 336, 310};

// ---- The yes/no dialogs drawn over the board ----

/// The outline, which is also the pointer's range while a dialog waits.
constexpr Box kDialogOutline{111, 239, 328, 320};
/// The shadow, 10 pixels below and to the left of the outline.
constexpr Box kDialogShadow = shifted(kDialogOutline, -10, 10);
/// Top-left corners of the YES and NO images.
constexpr int kYesImageX = 120, kNoImageX = 253, kAnswerImageY = 290;
/// Hit rectangles, bounds excluded. Intended: NO answers only up to x 304,
/// not over its whole image, because its right bound is 305.
constexpr Box kYesHit{120, 290, 180, 305};
constexpr Box kNoHit{253, 290, 305, 305};

}  // namespace brax
