#pragma once
// A short plan of inputs, each given a number of quiet polls after the one
// before it; the input player fills it one action at a time. The inputs are
// the edges every host delivers (platform/input_edge.h), so that what random
// play gives can be written as a script.

#include <deque>
#include <optional>
#include <stdexcept>
#include <string>

#include "platform/input_edge.h"
#include "platform/mouse.h"
#include "platform/script_language/key_names.h"

namespace brax::robustness {

struct PlannedInput {
  /// Quiet polls (polls at which the clock moved on) after the previous
  /// input; 0 gives it at the same poll as the previous one.
  int gapPolls = 1;
  /// Nothing for a plain wait.
  std::optional<InputEdge> edge;
};

class InputPlan {
 public:
  void add(int gapPolls, InputEdge edge) { steps_.push_back({gapPolls, std::move(edge)}); }
  void wait(int polls) { steps_.push_back({polls, std::nullopt}); }
  /// The key a script names `name` ("r", "Enter", "F1"): the script reader's
  /// own table, so a key given here is exactly the key its script line gives.
  void key(int gapPolls, const std::string& name) {
    std::optional<std::string> key = keyForName(name);
    if (!key) throw std::logic_error("no script key named '" + name + "'");
    add(gapPolls, InputEdge::keyPress(std::move(*key)));
  }
  /// Moves to (x, y) and presses `button`, releasing it `holdPolls` quiet polls later.
  void click(int gapPolls, int x, int y, int button, int holdPolls) {
    add(gapPolls, InputEdge::moveTo(x, y));
    add(0, InputEdge::press(button));
    add(holdPolls, InputEdge::release(button));
  }
  /// Releases every button in `held` (a bit set), all at one poll.
  void releaseAll(int held) {
    for (int button : {kLeftButton, kRightButton, kMiddleButton}) {
      if ((held & button) == 0) continue;
      add(0, InputEdge::release(button));
    }
  }

  bool empty() const { return steps_.empty(); }
  const PlannedInput& front() const { return steps_.front(); }
  void pop() { steps_.pop_front(); }

 private:
  std::deque<PlannedInput> steps_;
};

}  // namespace brax::robustness
