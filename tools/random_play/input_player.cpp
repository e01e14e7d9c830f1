#include "tools/random_play/input_player.h"

#include "tools/random_play/purposeful_play.h"
#include "tools/random_play/random_input.h"

namespace brax::robustness {

namespace {
/// Quiet polls before a purposeful action is chosen: at least three, so that
/// the program has finished the command before (a throw polls once for the
/// button's release before the dice fall) and the choice sees its result.
int thinkingPolls(ChoiceSource& choices) {
  return choices.chance(90) ? choices.between(3, 10) : choices.between(11, 300);
}
}  // namespace

std::vector<InputEdge> InputPlayer::inputsAt(const Pc& machine, const GameState& state) {
  ++quietPolls_;
  std::vector<InputEdge> given;
  for (;;) {
    if (plan_.empty()) {
      if (!next_) {
        const bool purposeful = !choices_.chance(style_.chaosPercent);
        next_ = NextAction{purposeful, purposeful ? thinkingPolls(choices_) : choices_.between(1, 20)};
      }
      if (quietPolls_ < next_->afterPolls) break;
      planAction(machine, state, next_->purposeful);
      next_.reset();
      if (plan_.empty()) break;
    }
    const PlannedInput& step = plan_.front();
    if (step.gapPolls > quietPolls_) break;
    if (step.edge) {
      given.push_back(*step.edge);
      if (step.edge->kind == InputEdge::Kind::press) held_ |= step.edge->button;
      if (step.edge->kind == InputEdge::Kind::release) held_ &= ~step.edge->button;
    }
    quietPolls_ = 0;
    plan_.pop();
  }
  return given;
}

void InputPlayer::planAction(const Pc& machine, const GameState& state, bool purposeful) {
  if (!purposeful) return planRandomInput(choices_, plan_);
  // Purposeful play lets go of what random input left held before it clicks or types.
  if (held_ != 0) return plan_.releaseAll(held_);
  planPurposefulInput(choices_, style_, machine, state, plan_);
}

}  // namespace brax::robustness
