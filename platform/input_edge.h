#pragma once
// One input edge as a host pushes it into the emulated devices: a key into
// the keyboard buffer, the pointer moved, a button pressed or released.
// Hosts deliver every edge through Pc::deliver, so that whatever watches the
// machine (a recorder) sees exactly what the program was given.

#include <string>

namespace brax {

struct InputEdge {
  /// `touch`: a press from a touch screen; like every press, down until the
  /// program has read it (MouseDriver::pressed).
  enum class Kind { key, move, press, release, touch };
  Kind kind = Kind::key;
  std::string key;  // for a key: what readKey returns (one character, or 0 and a scan code)
  int x = 0;        // for a move: the screen pixel asked for (the driver holds it within its limits)
  int y = 0;
  int button = 0;   // for a press, touch or release: kLeftButton, kRightButton or kMiddleButton

  static InputEdge keyPress(std::string key) { return {Kind::key, std::move(key), 0, 0, 0}; }
  static InputEdge moveTo(int x, int y) { return {Kind::move, {}, x, y, 0}; }
  static InputEdge press(int button) { return {Kind::press, {}, 0, 0, button}; }
  static InputEdge release(int button) { return {Kind::release, {}, 0, 0, button}; }
  static InputEdge touch(int button) { return {Kind::touch, {}, 0, 0, button}; }
  bool operator==(const InputEdge&) const = default;
};

}  // namespace brax
