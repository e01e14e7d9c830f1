// The drawing operations and their exact pixel rules: lines with the
// quarter-pixel step, boxes, points, the octant-walk ellipse and the
// 4-connected flood fill. In the text mode they draw nothing.

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "platform/display.h"

namespace brax {

namespace {
// The game passes 16-bit coordinates; anything wider is pinned to that range
// so that a wild argument costs at most 65536 steps.
constexpr int kCoordinateMin = -32768;
constexpr int kCoordinateMax = 32767;
// Without an aspect the vertical axis is drawn at 187/256 of the radius, the
// EGA's 640x350 pixel shape.
constexpr int kDefaultEllipseScale = 187;
// Scales are in 256ths: a scale of 256 leaves an axis as it is.
constexpr int kScaleOne = 256;

int pin(int v) { return std::clamp(v, kCoordinateMin, kCoordinateMax); }

/// Calls plot(x, y) for each pixel of the line (x1, y1)-(x2, y2): the end
/// points are put in order of x; a vertical line takes every row between
/// them; otherwise the error term starts at 4*minor - major, so a diagonal
/// step is taken once the true line is a quarter pixel or more beyond the
/// current row (shallow) or column (steep).
template <typename Plot>
void forEachLinePixel(int x1, int y1, int x2, int y2, Plot plot) {
  if (x1 > x2) {
    std::swap(x1, x2);
    std::swap(y1, y2);
  }
  const int dx = x2 - x1;
  const int dy = std::abs(y2 - y1);
  const int step = y2 >= y1 ? 1 : -1;
  if (dx == 0) {
    for (int y = y1;; y += step) {
      plot(x1, y);
      if (y == y2) break;
    }
    return;
  }
  int x = x1;
  int y = y1;
  if (dy < dx) {
    int d = 4 * dy - dx;
    for (int i = 0; i <= dx; ++i) {
      plot(x, y);
      if (d >= 0) {
        y += step;
        d += 4 * (dy - dx);
      } else {
        d += 4 * dy;
      }
      ++x;
    }
    return;
  }
  int d = 4 * dx - dy;
  for (int i = 0; i <= dy; ++i) {
    plot(x, y);
    if (d >= 0) {
      ++x;
      d += 4 * (dx - dy);
    } else {
      d += 4 * dx;
    }
    y += step;
  }
}

/// s(v) = floor((v * f + 128) / 256), the scaled length of an offset v >= 0.
int scaled(int v, int scale) { return (v * scale + kScaleOne / 2) / kScaleOne; }

/// Calls plot(dx, dy) for the eight offsets of every point of the octant walk
/// of a circle of radius r: x = 0, y = r, d = 1 - r; after each point stop
/// once x >= y, else (if d >= 0: d += 2 - 2y, y -= 1), d += 2x + 3, x += 1.
/// The scaled axis (vertical unless `horizontal`) takes s() of its offsets.
template <typename Plot>
void forEachEllipseOffset(int r, int scale, bool horizontal, Plot plot) {
  int x = 0;
  int y = r;
  int d = 1 - r;
  for (;;) {
    if (horizontal) {
      for (int sx : {-1, 1}) {
        for (int sy : {-1, 1}) {
          plot(sx * scaled(y, scale), sy * x);
          plot(sx * scaled(x, scale), sy * y);
        }
      }
    } else {
      for (int sx : {-1, 1}) {
        for (int sy : {-1, 1}) {
          plot(sx * y, sy * scaled(x, scale));
          plot(sx * x, sy * scaled(y, scale));
        }
      }
    }
    if (x >= y) return;
    if (d >= 0) {
      d += 2 - 2 * y;
      --y;
    }
    d += 2 * x + 3;
    ++x;
  }
}

/// The radius rounded half to even, never negative; a radius beyond the
/// coordinate range is pinned to it.
int roundedRadius(double radius) {
  if (!(radius > 0)) return 0;  // also NaN
  if (radius >= kCoordinateMax) return kCoordinateMax;
  return static_cast<int>(std::nearbyint(radius));
}

/// round(256 * a) for a <= 1 (vertical axis), round(256 / a) for a > 1
/// (horizontal axis), kept within 0..256.
int aspectScale(double aspect, bool& horizontal) {
  horizontal = aspect > 1;
  const double scale = horizontal ? kScaleOne / aspect : kScaleOne * aspect;
  if (!(scale > 0)) return 0;  // negative or NaN aspects flatten the axis
  return static_cast<int>(std::nearbyint(std::min(scale, static_cast<double>(kScaleOne))));
}
}  // namespace

void Display::drawLine(int x1, int y1, int x2, int y2, int colour) {
  if (mode_ != ScreenMode::graphics) return;
  const int attribute = resolve(colour);
  forEachLinePixel(pin(x1), pin(y1), pin(x2), pin(y2), [&](int x, int y) { setPixel(x, y, attribute); });
  position_ = {x2, y2};
}

void Display::lineTo(int x, int y, int colour) { drawLine(position_.x, position_.y, x, y, colour); }

void Display::drawBox(int x1, int y1, int x2, int y2, int colour) {
  if (mode_ != ScreenMode::graphics) return;
  drawLine(x1, y1, x2, y1, colour);
  drawLine(x2, y1, x2, y2, colour);
  drawLine(x2, y2, x1, y2, colour);
  drawLine(x1, y2, x1, y1, colour);
  position_ = {x2, y2};
}

void Display::fillBox(int x1, int y1, int x2, int y2, int colour) {
  if (mode_ != ScreenMode::graphics) return;
  position_ = {x2, y2};
  const int attribute = resolve(colour);
  const int left = std::max(std::min(x1, x2), 0);
  const int right = std::min(std::max(x1, x2), kScreenWidth - 1);
  const int top = std::max(std::min(y1, y2), 0);
  const int bottom = std::min(std::max(y1, y2), kScreenHeight - 1);
  for (int y = top; y <= bottom; ++y) {
    for (int x = left; x <= right; ++x) setPixel(x, y, attribute);
  }
}

void Display::plotPoint(int x, int y, int colour) {
  if (mode_ != ScreenMode::graphics) return;
  setPixel(x, y, resolve(colour));
  position_ = {x, y};
}

void Display::drawEllipse(int x, int y, double radius, int colour) {
  if (mode_ != ScreenMode::graphics) return;
  const int attribute = resolve(colour);
  const int cx = pin(x);
  const int cy = pin(y);
  forEachEllipseOffset(roundedRadius(radius), kDefaultEllipseScale, false,
                       [&](int dx, int dy) { setPixel(cx + dx, cy + dy, attribute); });
  position_ = {x, y};
}

void Display::drawEllipse(int x, int y, double radius, int colour, double aspect) {
  if (mode_ != ScreenMode::graphics) return;
  if (std::isnan(aspect)) {
    drawEllipse(x, y, radius, colour);
    return;
  }
  const int attribute = resolve(colour);
  const int cx = pin(x);
  const int cy = pin(y);
  bool horizontal = false;
  const int scale = aspectScale(aspect, horizontal);
  forEachEllipseOffset(roundedRadius(radius), scale, horizontal,
                       [&](int dx, int dy) { setPixel(cx + dx, cy + dy, attribute); });
  position_ = {x, y};
}

void Display::floodFill(int x, int y, int paint, int border) {
  if (mode_ != ScreenMode::graphics) return;
  position_ = {x, y};
  if (x < 0 || x >= kScreenWidth || y < 0 || y >= kScreenHeight) return;
  const auto paintAttribute = static_cast<std::uint8_t>(resolve(paint));
  const auto borderAttribute = border < 0 ? paintAttribute : static_cast<std::uint8_t>(border & 15);
  auto index = [](int px, int py) { return static_cast<std::size_t>(py * kScreenWidth + px); };
  if (raster_[index(x, y)] == borderAttribute) return;

  // Pixels already of the paint colour are not border and are passed through,
  // so a visited map (not the colour) tells where the fill has been.
  std::vector<std::uint8_t> visited(raster_.size(), 0);
  auto open = [&](int px, int py) { return !visited[index(px, py)] && raster_[index(px, py)] != borderAttribute; };

  // Scanline fill with an explicit stack of seeds: each seed widens to its
  // whole open run, which is painted, and the rows above and below get one
  // seed per open run under it.
  std::vector<Point> seeds{{x, y}};
  bool painted = false;
  while (!seeds.empty()) {
    const Point seed = seeds.back();
    seeds.pop_back();
    if (!open(seed.x, seed.y)) continue;
    int left = seed.x;
    while (left > 0 && open(left - 1, seed.y)) --left;
    int right = seed.x;
    while (right < kScreenWidth - 1 && open(right + 1, seed.y)) ++right;
    for (int px = left; px <= right; ++px) {
      visited[index(px, seed.y)] = 1;
      std::uint8_t& pixel = raster_[index(px, seed.y)];
      painted = painted || pixel != paintAttribute;
      pixel = paintAttribute;
    }
    for (int ny : {seed.y - 1, seed.y + 1}) {
      if (ny < 0 || ny >= kScreenHeight) continue;
      bool inRun = false;
      for (int px = left; px <= right; ++px) {
        const bool isOpen = open(px, ny);
        if (isOpen && !inRun) seeds.push_back({px, ny});
        inRun = isOpen;
      }
    }
  }
  if (painted) changed();
}

}  // namespace brax
