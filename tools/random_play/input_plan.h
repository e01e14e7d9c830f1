#pragma once
// A short plan of inputs, each given a number of quiet polls after the one
// before it; the input player fills it one action at a time.

#include <deque>
#include <optional>

#include "tools/random_play/input_event.h"

namespace brax::robustness {

struct PlannedInput {
  /// Quiet polls (polls at which the clock moved on) after the previous
  /// input; 0 gives it at the same poll as the previous one.
  int gapPolls = 1;
  /// Nothing for a plain wait.
  std::optional<InputEvent> event;
};

class InputPlan {
 public:
  void add(int gapPolls, InputEvent event) { steps_.push_back({gapPolls, std::move(event)}); }
  void wait(int polls) { steps_.push_back({polls, std::nullopt}); }
  void key(int gapPolls, std::string name) { add(gapPolls, InputEvent::key(std::move(name))); }
  /// Moves to (x, y) and presses `button`, releasing it `holdPolls` quiet polls later.
  void click(int gapPolls, int x, int y, int button, int holdPolls) {
    add(gapPolls, InputEvent::move(x, y));
    add(0, InputEvent::press(button));
    add(holdPolls, InputEvent::release(button));
  }
  /// Releases every button in `held` (a bit set), all at one poll.
  void releaseAll(int held) {
    for (int button : {kLeftButton, kRightButton, kMiddleButton}) {
      if ((held & button) == 0) continue;
      add(0, InputEvent::release(button));
    }
  }

  bool empty() const { return steps_.empty(); }
  const PlannedInput& front() const { return steps_.front(); }
  void pop() { steps_.pop_front(); }

 private:
  std::deque<PlannedInput> steps_;
};

}  // namespace brax::robustness
