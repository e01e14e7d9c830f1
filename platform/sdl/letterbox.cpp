#include "platform/sdl/letterbox.h"

#include <algorithm>
#include <cstdint>

#include "platform/sdl/window_settings.h"

namespace brax {

namespace {
constexpr int kDefaultScale = 2;  // 1280x960: twice the 640x480 shape fits common desktops

// floor(a / b) for b > 0, also for negative a (points left of or above the view).
std::int64_t floorDivide(std::int64_t a, std::int64_t b) {
  const std::int64_t q = a / b;
  return (a % b != 0 && a < 0) ? q - 1 : q;
}

// The screen coordinate (0..size-1) whose cell of `length` output pixels,
// starting at `origin`, holds the centre of output pixel `p`. A centre that
// falls exactly on the line between two cells belongs to the upper or left
// one, as the renderer's nearest-neighbour scaling shows it.
int toScreenAxis(int p, int origin, int length, int size) {
  if (length <= 0) return 0;
  const std::int64_t twice = 2 * (static_cast<std::int64_t>(p) - origin) + 1;
  const std::int64_t s = floorDivide(twice * size - 1, 2 * static_cast<std::int64_t>(length));
  return static_cast<int>(std::clamp<std::int64_t>(s, 0, size - 1));
}

// The output pixel whose centre is nearest the centre of screen cell `s`.
int toOutputAxis(int s, int origin, int length, int size) {
  const std::int64_t twice = (2 * static_cast<std::int64_t>(s) + 1) * length;
  return origin + static_cast<int>(floorDivide(twice, 2 * static_cast<std::int64_t>(size)));
}
}  // namespace

int shapeHeight(bool squarePixels) { return squarePixels ? kScreenHeight : 480; }

WindowSize initialWindowSize(const WindowSettings& settings) {
  if (settings.scale == 0 && settings.width > 0 && settings.height > 0) return {settings.width, settings.height};
  const int scale = settings.scale > 0 ? settings.scale : kDefaultScale;
  return {scale * kScreenWidth, scale * shapeHeight(settings.squarePixels)};
}

WindowSize fitToArea(WindowSize asked, int areaWidth, int areaHeight) {
  if (areaWidth <= 0 || areaHeight <= 0 || asked.width <= 0 || asked.height <= 0) return asked;
  if (asked.width <= areaWidth && asked.height <= areaHeight) return asked;
  // The same rule as the screen in the window: the largest rectangle of the
  // asked shape inside the area, rounded down so that it never spills over.
  const std::int64_t w = asked.width;
  const std::int64_t h = asked.height;
  if (w * areaHeight > h * areaWidth) {
    return {areaWidth, static_cast<int>(std::max<std::int64_t>(areaWidth * h / w, 1))};
  }
  return {static_cast<int>(std::max<std::int64_t>(areaHeight * w / h, 1)), areaHeight};
}

ViewRect letterbox(int outputWidth, int outputHeight, bool squarePixels) {
  const std::int64_t w = std::max(outputWidth, 0);
  const std::int64_t h = std::max(outputHeight, 0);
  const std::int64_t shapeW = kScreenWidth;
  const std::int64_t shapeH = shapeHeight(squarePixels);
  std::int64_t width = w;
  std::int64_t height = h;
  if (w * shapeH > h * shapeW) {
    width = std::min(w, (h * shapeW + shapeH / 2) / shapeH);  // too wide: bars left and right
  } else {
    height = std::min(h, (w * shapeH + shapeW / 2) / shapeW);  // too tall: bars above and below
  }
  return {static_cast<int>((w - width) / 2), static_cast<int>((h - height) / 2), static_cast<int>(width),
          static_cast<int>(height)};
}

Point outputToScreen(const ViewRect& view, int px, int py) {
  return {toScreenAxis(px, view.x, view.width, kScreenWidth), toScreenAxis(py, view.y, view.height, kScreenHeight)};
}

Point screenToOutput(const ViewRect& view, int sx, int sy) {
  return {toOutputAxis(sx, view.x, view.width, kScreenWidth), toOutputAxis(sy, view.y, view.height, kScreenHeight)};
}

}  // namespace brax
