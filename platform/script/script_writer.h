#pragma once
// Writes input as the script language's lines, the other way from
// script_reader: what a recording keeps and what random play's reproducers
// say are read back by the same reader.

#include <string>

#include "platform/input_edge.h"

namespace brax {

/// How a press or release of the left button is written: left out (it is
/// the reader's default, as a recording writes it) or named ("down left", as
/// random play's reproducers write it for a reader of the file).
enum class LeftButtonWord { omitted, named };

/// The script command that gives `edge`: "key r", "move 10 20", "down right",
/// "up", "touch". A key is written under nameForKey's name.
std::string scriptCommand(const InputEdge& edge, LeftButtonWord left);

}  // namespace brax
