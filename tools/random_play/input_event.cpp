/*
 * Builds input events and turns them into the two forms they are used in: a script line and a
 * change to the machine. Both take a key's meaning from edgeOf, so the line and the delivered key
 * agree. A key name is looked up only there, so key() accepts an unknown name and the logic_error
 * comes later, from scriptLine or deliver.
 */
#include "tools/random_play/input_event.h"

#include <stdexcept>
#include <utility>

#include "platform/script/script_reader.h"
#include "platform/script/script_writer.h"

namespace brax::robustness {

namespace {
/// The same input as the script host's edge. A key goes through the script
/// reader's own table, so a key given here is exactly the key its script
/// line gives.
InputEdge edgeOf(const InputEvent& event) {
  switch (event.kind) {
    case InputEvent::Kind::key: {
      const std::optional<std::string> key = keyForName(event.keyName);
      if (!key) throw std::logic_error("no script key named '" + event.keyName + "'");
      return InputEdge::keyPress(*key);
    }
    case InputEvent::Kind::move:
      return InputEdge::moveTo(event.x, event.y);
    case InputEvent::Kind::press:
      return InputEdge::press(event.button);
    case InputEvent::Kind::release:
      return InputEdge::release(event.button);
  }
  // Reached only if kind holds a value outside the enumerators, as each case above returns or
  // throws.
  return {};
}
}  // namespace

InputEvent InputEvent::key(std::string name) {
  InputEvent e;
  e.kind = Kind::key;
  e.keyName = std::move(name);
  return e;
}

InputEvent InputEvent::move(int x, int y) {
  InputEvent e;
  e.kind = Kind::move;
  e.x = x;
  e.y = y;
  return e;
}

// A press carries no place: x and y stay 0 and deliver passes on the button alone, so a click at a
// chosen spot needs a move first.
InputEvent InputEvent::press(int button) {
  InputEvent e;
  e.kind = Kind::press;
  e.button = button;
  return e;
}

InputEvent InputEvent::release(int button) {
  InputEvent e;
  e.kind = Kind::release;
  e.button = button;
  return e;
}

std::string scriptLine(const InputEvent& event) { return scriptCommand(edgeOf(event), LeftButtonWord::named); }

void deliver(const InputEvent& event, Pc& machine) {
  switch (event.kind) {
    case InputEvent::Kind::key:
      // The lookup runs before the push, so an unknown name throws with the buffer untouched.
      machine.keyboard.push(edgeOf(event).key);
      break;
    case InputEvent::Kind::move:
      machine.mouse.moved(event.x, event.y);
      break;
    case InputEvent::Kind::press:
      machine.mouse.pressed(event.button);
      break;
    case InputEvent::Kind::release:
      machine.mouse.released(event.button);
      break;
  }
}

}  // namespace brax::robustness
