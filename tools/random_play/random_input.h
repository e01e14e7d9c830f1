#pragma once
// Random input of every kind: keys (letters in both cases, digits, Esc,
// Enter, Backspace, cursor and function keys, punctuation, bursts that fill
// the keyboard buffer), clicks and holds with any button anywhere and on the
// bounds of every hit target, moves, lone presses and releases, and waits.

#include "tools/random_play/choice_source.h"
#include "tools/random_play/input_plan.h"

namespace brax::robustness {

/// Adds one random action to `plan`.
void planRandomInput(ChoiceSource& choices, InputPlan& plan);

/// A point on or beside a bound of a hit target, or inside it.
void pointNearTarget(ChoiceSource& choices, int& x, int& y);

}  // namespace brax::robustness
