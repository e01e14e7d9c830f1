#include "platform/mouse.h"

#include <algorithm>
#include <utility>

namespace brax {

MouseRegisters MouseDriver::call(const MouseRegisters& in) {
  MouseRegisters out = in;
  if (!present_) return out;
  switch (in.ax) {
    case 0:  // reset: present, two buttons, pointer hidden, centred, full range
      visibility_ = -1;
      limits_ = MouseLimits{};
      x_ = 320;
      y_ = 175;
      // A click over before the reset is forgotten; a button still held stays down.
      held_ &= ~releaseAfterRead_;
      unread_ = 0;
      releaseAfterRead_ = 0;
      out.ax = 0xFFFF;
      out.bx = 2;
      break;
    case 1:  // show: the counter rises by one but never above 0
      if (visibility_ < 0) ++visibility_;
      break;
    case 2:  // hide
      --visibility_;
      break;
    case 3:  // buttons and position
      out.bx = static_cast<std::uint16_t>(held_);
      // The presses have now been seen: those released meanwhile let go.
      held_ &= ~releaseAfterRead_;
      unread_ = 0;
      releaseAfterRead_ = 0;
      out.cx = static_cast<std::uint16_t>(x_);
      out.dx = static_cast<std::uint16_t>(y_);
      break;
    case 7:
    case 8: {  // horizontal or vertical range; the driver accepts the bounds in either order
      int low = static_cast<std::int16_t>(in.cx);
      int high = static_cast<std::int16_t>(in.dx);
      if (low > high) std::swap(low, high);
      low = std::clamp(low, 0, in.ax == 7 ? 639 : 349);
      high = std::clamp(high, 0, in.ax == 7 ? 639 : 349);
      if (in.ax == 7) {
        limits_.xMin = low;
        limits_.xMax = high;
      } else {
        limits_.yMin = low;
        limits_.yMax = high;
      }
      clampToLimits();
      break;
    }
    default:
      break;
  }
  return out;
}

void MouseDriver::moved(int x, int y) {
  x_ = x;
  y_ = y;
  clampToLimits();
}

void MouseDriver::pressed(int button) {
  held_ |= button;
  unread_ |= button;
  releaseAfterRead_ &= ~button;  // down again: only its own release counts
}

void MouseDriver::released(int button) {
  if (unread_ & button) {
    releaseAfterRead_ |= button;  // not seen yet: let go after the next read
    return;
  }
  held_ &= ~button;
}

void MouseDriver::clampToLimits() {
  x_ = std::clamp(x_, limits_.xMin, limits_.xMax);
  y_ = std::clamp(y_, limits_.yMin, limits_.yMax);
}

}  // namespace brax
