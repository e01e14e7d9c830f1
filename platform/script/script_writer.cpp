/*
 * Turns one input edge into one line of script text: the edge's kind picks the command word, and
 * for the three button kinds a helper appends the button's name.
 */
#include "platform/script/script_writer.h"

#include "platform/mouse.h"
#include "platform/script/script_reader.h"

namespace brax {

namespace {
/// The button's word with the space before it, or nothing for an omitted left.
std::string buttonWord(int button, LeftButtonWord left) {
  if (button == kRightButton) return " right";
  if (button == kMiddleButton) return " middle";
  // Any button value other than right or middle ends up here, so a left press becomes "down" or
  // "down left".
  return left == LeftButtonWord::named ? " left" : "";
}
}  // namespace

std::string scriptCommand(const InputEdge& edge, LeftButtonWord left) {
  switch (edge.kind) {
    case InputEdge::Kind::key:
      return "key " + nameForKey(edge.key);
    case InputEdge::Kind::move:
      return "move " + std::to_string(edge.x) + " " + std::to_string(edge.y);
    case InputEdge::Kind::press:
      return "down" + buttonWord(edge.button, left);
    case InputEdge::Kind::release:
      return "up" + buttonWord(edge.button, left);
    case InputEdge::Kind::touch:
      return "touch" + buttonWord(edge.button, left);
  }
  return {};
}

}  // namespace brax
