/*
 * Plays script steps into the machine. runDuePollSteps compares each step's poll with the
 * machine's poll count and hands the due ones to a callback; deliverStep turns an input step into
 * edges.
 */
#include "platform/script/poll_steps.h"

#include "platform/pc.h"

namespace brax {

void deliverStep(Pc& machine, const ScriptStep& step) {
  switch (step.kind) {
    case ScriptStep::Kind::key:
      machine.deliver(InputEdge::keyPress(step.key()));
      break;
    case ScriptStep::Kind::move:
      machine.deliver(InputEdge::moveTo(step.x, step.y));
      break;
    case ScriptStep::Kind::press:
      // The pointer moves first so that the button goes down at the step's own position.
      if (step.moveFirst) machine.deliver(InputEdge::moveTo(step.x, step.y));
      machine.deliver(InputEdge::press(step.button));
      break;
    case ScriptStep::Kind::release:
      machine.deliver(InputEdge::release(step.button));
      break;
    case ScriptStep::Kind::touch:
      machine.deliver(InputEdge::touch(step.button));
      break;
    default:
      break;
  }
}


const ScriptStep* runDuePollSteps(Pc& machine, bool waiting, const ScriptSteps& steps,
                                  std::size_t& next, const std::function<void(const ScriptStep&)>& run) {
  const std::uint64_t poll = machine.polls();
  const ScriptStep* goneBy = nullptr;
  // Steps are taken strictly in order: one that is not due ends the loop, even if a later one
  // would be.
  while (next < steps.size() && steps[next].atPoll) {
    const ScriptStep& step = steps[next];
    const std::uint64_t at = *step.atPoll;
    if (waiting) {
      if (!step.betweenPolls || at != poll) break;
      ++next;
      run(step);
      continue;
    }
    // At poll 8, an `after 7` step still runs here, while an `at 7` step is returned as gone by.
    if (step.betweenPolls && at + 1 == poll) {
      ++next;
      run(step);
      continue;
    }
    if (!step.betweenPolls && at == poll) {
      ++next;
      run(step);
      continue;
    }
    if (at < poll) goneBy = &step;
    break;
  }
  return goneBy;
}

}  // namespace brax
