#pragma once
// Where the 640x350 screen sits in the window, and which screen pixel lies
// under a point of the window. Pure arithmetic, shared by the presenter (which
// draws the screen into the rectangle) and the input side (which maps the
// pointer back), so that both agree at every window size.

#include "platform/display.h"

namespace brax {

struct WindowSettings;

/// A rectangle of output pixels.
struct ViewRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  bool operator==(const ViewRect&) const = default;
};

struct WindowSize {
  int width = 0;
  int height = 0;
  bool operator==(const WindowSize&) const = default;
};

/// The shape the screen is shown in: 640 wide by 480 tall (the 4:3 monitors
/// the EGA mode was made for, each pixel taller than wide) or, with square
/// pixels, 640 by 350.
int shapeHeight(bool squarePixels);

/// The window size to start with: N*640 x N*480 (N*640 x N*350 with square
/// pixels) with a scale of N; without one the remembered size, and without
/// that 1280x960 (1280x700).
WindowSize initialWindowSize(const WindowSettings& settings);

/// `asked` made to fit an area of areaWidth x areaHeight (the display's usable
/// part): the largest size of the same shape that fits, or `asked` itself
/// when it fits already or the area is unknown (a side of 0 or less).
WindowSize fitToArea(WindowSize asked, int areaWidth, int areaHeight);

/// The largest rectangle of the screen's shape that fits an output of this
/// size, centred, with black bars on the two sides that are left over.
ViewRect letterbox(int outputWidth, int outputHeight, bool squarePixels);

/// The screen pixel shown at output pixel (px, py): the one whose area holds
/// that output pixel's centre, as nearest-neighbour scaling picks it. Points
/// in the bars (or outside the output) give the nearest edge pixel.
Point outputToScreen(const ViewRect& view, int px, int py);

/// The output pixel at the centre of screen pixel (sx, sy)'s area: the
/// inverse of outputToScreen, for tests and for placing synthetic clicks.
Point screenToOutput(const ViewRect& view, int sx, int sy);

}  // namespace brax
