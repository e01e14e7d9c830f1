#pragma once
// The screen scaled to the size it is shown at, kept as attributes: each
// output pixel holds the attribute it shows and, at the edge between two
// screen pixels, the one it is mixed with and how much. A palette change
// (the title flashes sixteen times a cycle) then only looks every output
// pixel up in a table of 4096 mixed colours; the scaling is redone only when
// the attributes or the size change.
//
// Two filters. Nearest: each output pixel shows the screen pixel under its
// centre (rows of 2 and 3 pixels mixed where the size is not a whole
// multiple). Sharp: the screen is first scaled up by the largest whole factor
// that fits, then linearly to the size shown, so every screen row and column
// is equally wide and only the one or two output pixels on an edge between
// two screen pixels mix them. At a whole multiple the two are the same. The
// pixel that weighs more in a mixed output pixel is the one under its centre,
// so a click lands on the pixel it is seen on with either filter.

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/sdl/window_settings.h"

namespace brax {

/// How one output pixel of one axis is made: screen coordinate `first`, mixed
/// with `second` in `weight` sixteenths (0: `first` alone).
struct AxisTap {
  int first = 0;
  int second = 0;
  int weight = 0;
  bool operator==(const AxisTap&) const = default;
};

/// The taps of the `length` output pixels that show `size` screen pixels.
std::vector<AxisTap> scaleAxis(int length, int size, ScaleFilter filter);

class ScaledFrame {
 public:
  /// Scales `attributes` (640x350, one per screen pixel) to width x height.
  void scale(const std::vector<std::uint8_t>& attributes, int width, int height, ScaleFilter filter);
  /// Writes the scaled frame in `colours` (16 of 0x00RRGGBB, by attribute)
  /// into rows of `pitch` bytes at `out`.
  void colour(const std::array<std::uint32_t, 16>& colours, void* out, int pitch) const;

  int width() const { return width_; }
  int height() const { return height_; }

 private:
  int width_ = 0;
  int height_ = 0;
  /// Per output pixel of each distinct output row: attribute | mixed-with
  /// attribute << 4 | weight << 8. Rows made exactly as the row above (most
  /// rows, two or more to a screen row) share its codes.
  std::vector<std::uint16_t> codes_;
  /// Per output row: which row of codes_ it shows.
  std::vector<std::size_t> codeRowOf_;
  /// Per output row: whether it is made exactly as the row above (most rows
  /// are, two or more to a screen row), so it is copied instead of looked up.
  std::vector<bool> repeatsAbove_;
  /// Whether output columns come in pairs that show one screen column alone
  /// (a width of twice the screen's, the default window's): one look-up then
  /// colours two pixels.
  bool pairedColumns_ = false;
};

}  // namespace brax
