#pragma once
// What the turn rules draw on the board: dice faces, and the blanking of the
// areas several rules share. Where things stand is in screens/board_layout.h.

#include "screens/board_layout.h"

namespace brax {

/// For a value 1..6, puts faceImage value with its top-left at (x, y); any
/// other value draws nothing. Does not hide the pointer.
void drawDieFace(int value, int x, int y);

/// A blank square: the white box `square` and its colour 8 outline one pixel outside.
void drawBlankSquare(const Box& square);
/// The white box of rolling-column place i repainted in colour 15; its frame
/// (one pixel outside) is left alone.
void blankRollingSquare(int i);
/// Six blank white squares in the rolling column, each re-framed in colour 8.
void blankRollingColumn();
/// Six blank white kept slots, each re-framed in colour 8.
void blankKeptArea();
/// The marker strip (5, 60)-(40, 280) in colour 3.
void clearMarkerStrip();

}  // namespace brax
