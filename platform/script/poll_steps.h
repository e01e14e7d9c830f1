#pragma once
// When the steps tied to polls (`at P`, `after P`) run: one rule for every
// host that plays them, the script host and a window or page replaying a
// recording, so that they all give the program its input at the same points.

#include <cstddef>
#include <functional>
#include <vector>

#include "platform/script_language/script.h"

namespace brax {

class Pc;

/// Pushes the input of a key, move, down, up or touch step into the machine.
void deliverStep(Pc& machine, const ScriptStep& step);

/// Runs the steps tied to polls that are due now, from steps[next] on. At a
/// poll (`waiting` false): those of this poll, and first those of the wait
/// after the poll before, when the program polled again without waiting.
/// In a wait: those of the wait after this poll. `run` is called for each,
/// `next` moved past it first. Returns the step whose poll has gone by (the
/// program is already past it), or null.
const ScriptStep* runDuePollSteps(Pc& machine, bool waiting, const ScriptSteps& steps,
                                  std::size_t& next, const std::function<void(const ScriptStep&)>& run);

}  // namespace brax
