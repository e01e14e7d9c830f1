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
  /// A button went down; it reads as down at the next function 3 even if it
  /// is released before then, so a quick click that a host delivers in one
  /// batch of events, between two reads of a polling program, is never lost.
  void pressed(int button);
  void released(int button);
  /// A press from a touch screen: the button stays down until function 3
  /// has reported it down at least once, even if the finger is lifted first,
  /// so that a quick tap is seen by a program that looks at the button only
  /// now and then (between colour cycles, after a pause). Its release is then
  /// taken right after that read; a new press before then keeps it down.
  void pressedUntilRead(int button);
  /// The program let time pass without reading the mouse (a pause or a tone
  /// wait): a press already released again in that time was never there for
  /// it to see, as on the real PC, so it is forgotten. Held buttons still read as down.
  void timePassedUnread() { latched_ = 0; }

  // ---- Read-back for hosts and tests ----
  int visibility() const { return visibility_; }
  /// The pointer is drawn when the counter is 0 and a mouse is present.
  bool pointerShown() const { return present_ && visibility_ == 0; }
  int x() const { return x_; }
  int y() const { return y_; }
  int buttonsHeld() const { return held_; }
  /// Whether a press waits that function 3 has not yet reported.
  bool pressUnread() const { return (latched_ | heldUntilRead_) != 0; }
  const MouseLimits& limits() const { return limits_; }

 private:
  void clampToLimits();

  bool present_ = true;
  int visibility_ = -1;  // hidden until the first show
  int x_ = 320, y_ = 175;
  int held_ = 0;
  int latched_ = 0;  // presses not yet reported by function 3
  int heldUntilRead_ = 0;    // touch presses not yet reported by function 3
  int releaseAfterRead_ = 0; // of those, the ones whose finger is already lifted
  MouseLimits limits_;
};

}  // namespace brax
