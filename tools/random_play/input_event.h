#pragma once
// One input given to the program, in the form the script host reads it, so
// that what random play or a fuzz input did can be written as a script.

#include <string>

#include "platform/pc.h"

namespace brax::robustness {

struct InputEvent {
  enum class Kind { key, move, press, release };
  Kind kind = Kind::key;
  std::string keyName;  // a script key name: one printable character, or Esc, Enter, F1, ...
  int x = 0;
  int y = 0;
  int button = kLeftButton;

  static InputEvent key(std::string name);
  static InputEvent move(int x, int y);
  static InputEvent press(int button);
  static InputEvent release(int button);
};

/// The script line that gives the same input ("key r", "move 10 20", "down right").
std::string scriptLine(const InputEvent& event);

/// Gives the input to the machine as the script host does: a key into the
/// buffer (a full buffer drops it), the pointer moved (held within the
/// driver's limits), a button pressed or released.
void deliver(const InputEvent& event, Pc& machine);

}  // namespace brax::robustness
