#pragma once
// The emulated DOS mouse driver (interrupt 33h), functions 0, 1, 2, 3, 7, 8.
// Hosts feed it edges (moved, pressed, released) like the hardware would;
// the program talks to it only through register blocks.

#include <cstdint>

namespace brax {

/// AX, BX, CX, DX, BP, SI, DI, flags: the register block of one driver call.
struct MouseRegisters {
  std::uint16_t ax = 0, bx = 0, cx = 0, dx = 0, bp = 0, si = 0, di = 0, flags = 0;
  bool operator==(const MouseRegisters&) const = default;
};

struct MouseLimits {
  int xMin = 0, xMax = 639, yMin = 0, yMax = 349;
  bool operator==(const MouseLimits&) const = default;
};

constexpr int kLeftButton = 1;    // bit 0 of BX
constexpr int kRightButton = 2;   // bit 1
constexpr int kMiddleButton = 4;  // bit 2

class MouseDriver {
 public:
  /// Whether a driver and mouse are installed. Without one, a call leaves the
  /// registers as they were passed, like an interrupt vector pointing at IRET.
  void setPresent(bool present) { present_ = present; }
  bool present() const { return present_; }

  /// One interrupt 33h call.
  MouseRegisters call(const MouseRegisters& in);

  // ---- Edges from the host ----
  /// The pointer to (x, y), held within the current limits.
  void moved(int x, int y);
  /// A button went down. It stays down until function 3 has reported it
  /// down at least once, even if it is released first, so that a quick click
  /// is seen by a program that looks at the button only now and then
  /// (between the title's colour cycles, after a pause or a tone): one click
  /// always counts once. Its release is then taken right after that read; a
  /// new press before then keeps it down, and two clicks before a read are
  /// one press.
  void pressed(int button);
  /// The button went up: at once when its press has been read, else right
  /// after the read that reports it.
  void released(int button);

  // ---- Read-back for hosts and tests ----
  int visibility() const { return visibility_; }
  /// The pointer is drawn when the counter is 0 and a mouse is present.
  bool pointerShown() const { return present_ && visibility_ == 0; }
  int x() const { return x_; }
  int y() const { return y_; }
  int buttonsHeld() const { return held_; }
  /// Whether a press waits that function 3 has not yet reported.
  bool pressUnread() const { return unread_ != 0; }
  const MouseLimits& limits() const { return limits_; }

 private:
  void clampToLimits();

  bool present_ = true;
  int visibility_ = -1;  // hidden until the first show
  int x_ = 320, y_ = 175;
  int held_ = 0;
  int unread_ = 0;            // presses not yet reported by function 3
  int releaseAfterRead_ = 0;  // of those, the ones already released again
  MouseLimits limits_;
};

}  // namespace brax
