#pragma once
// A rectangle of pixels given by two corners, both included: the board's
// places, hit rectangles and the ink of a picture are all written as boxes.

namespace brax {

/// The pixels from (x1, y1) to (x2, y2), both corners included.
struct Box {
  int x1, y1, x2, y2;
  bool operator==(const Box&) const = default;
};

/// True when (x, y) lies strictly inside the box: a point on a bound is outside.
constexpr bool strictlyInside(const Box& box, int x, int y) {
  return box.x1 < x && x < box.x2 && box.y1 < y && y < box.y2;
}
/// The box moved by (dx, dy).
constexpr Box shifted(const Box& box, int dx, int dy) { return {box.x1 + dx, box.y1 + dy, box.x2 + dx, box.y2 + dy}; }
/// The box one pixel larger on every side: the outline drawn around a square.
constexpr Box outlineOf(const Box& box) { return {box.x1 - 1, box.y1 - 1, box.x2 + 1, box.y2 + 1}; }

}  // namespace brax
