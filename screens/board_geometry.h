#pragma once
// Where the turn rules put dice and markers on the board, and the blanking of
// its areas that several rules share.

namespace brax {

/// For a value 1..6, puts faceImage value with its top-left at (x, y); any
/// other value draws nothing. Does not hide the pointer.
void drawDieFace(int value, int x, int y);
/// 1 for n < 4, else 2.
int keptSlotColumn(int n);
/// 1 for n = 1 or 4, 2 for 2 or 5, 3 for 3 or 6, otherwise 0.
int keptSlotRow(int n);

/// Top-left pixel of rolling-column place i (1..6): (50, 40i + 15).
constexpr int rollingSquareX = 50;
constexpr int rollingSquareY(int i) { return 40 * i + 15; }
/// Top-left pixel of kept slot n.
inline int keptSlotX(int n) { return 50 * keptSlotColumn(n) + 150; }
inline int keptSlotY(int n) { return 40 * keptSlotRow(n) + 55; }

/// Top-left pixel of the scoring marker beside place i (1..6): (5, 40i + 20).
constexpr int markerX = 5;
constexpr int markerY(int i) { return 40 * i + 20; }

/// A rectangle of the board, both corners included.
struct BoardBox {
  int x1, y1, x2, y2;
};
/// True when (x, y) lies strictly inside the box: a point on a bound is outside.
constexpr bool strictlyInside(const BoardBox& box, int x, int y) {
  return box.x1 < x && x < box.x2 && box.y1 < y && y < box.y2;
}
/// The frames of the three buttons; a click hits a button strictly inside its frame.
constexpr BoardBox kRollButton{99, 20, 145, 37};
constexpr BoardBox kAcceptButton{195, 20, 260, 37};
constexpr BoardBox kQuitButton{468, 300, 514, 317};
/// The strip left of the rolling column that holds the scoring markers.
constexpr BoardBox kMarkerStrip{5, 60, 40, 280};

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
