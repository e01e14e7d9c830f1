#pragma once
// Input for screens that loop waiting: one step per input poll of the
// program (every readKey and every mouse read), then a bounded number of
// idle polls after which the screen counts as stuck. No clocks involved.
// The input goes through Pc::deliver, as every host's does.

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/mouse.h"
#include "platform/pc.h"
#include "platform/virtual_host.h"

namespace brax::testing {

/// Thrown from an input poll once the program has polled `idleLimit` times
/// without the script moving on: after the last step, or while a step waits
/// for its condition. The screen is still waiting for input.
struct StillWaiting {};

class PollScript {
 public:
  /// A step runs at one poll; a condition step keeps being tried at every
  /// poll until it returns true.
  using Step = std::function<void(Pc&)>;
  using ConditionStep = std::function<bool(Pc&)>;

  /// Polls allowed without progress before StillWaiting is thrown.
  static constexpr int kDefaultIdleLimit = 2000;

  PollScript& then(Step step) {
    state_->steps.push_back([step = std::move(step)](Pc& pc) {
      step(pc);
      return true;
    });
    return *this;
  }
  PollScript& until(ConditionStep step) {
    state_->steps.push_back(std::move(step));
    return *this;
  }
  /// The key once the program has read every key before it, so that any
  /// number of keys can be given to a program that reads them one by one.
  PollScript& keyWhenRead(std::string k) {
    return until([k](Pc& pc) {
      if (!pc.keyboard.empty()) return false;
      pc.deliver(InputEdge::keyPress(k));
      return true;
    });
  }
  PollScript& typeWhenRead(std::string_view text) {
    for (char c : text) keyWhenRead(std::string(1, c));
    return *this;
  }
  /// One key into the keyboard buffer (one character, or 0 and a scan code).
  PollScript& key(std::string k) {
    return then([k](Pc& pc) { pc.deliver(InputEdge::keyPress(k)); });
  }
  /// Each character of `text` as one key, one per poll.
  PollScript& type(std::string_view text) {
    for (char c : text) key(std::string(1, c));
    return *this;
  }
  PollScript& move(int x, int y) {
    return then([x, y](Pc& pc) { pc.deliver(InputEdge::moveTo(x, y)); });
  }
  /// Moves to (x, y) and presses the button there (it stays held).
  PollScript& press(int x, int y, int button = kLeftButton) {
    return then([x, y, button](Pc& pc) {
      pc.deliver(InputEdge::moveTo(x, y));
      pc.deliver(InputEdge::press(button));
    });
  }
  PollScript& release(int button = kLeftButton) {
    return then([button](Pc& pc) { pc.deliver(InputEdge::release(button)); });
  }
  /// `polls` polls that give no input.
  PollScript& idle(int polls) {
    for (int i = 0; i < polls; ++i) then([](Pc&) {});
    return *this;
  }

  /// Runs the steps from the host's input polls.
  void install(VirtualHost& host, int idleLimit = kDefaultIdleLimit) {
    auto state = state_;
    state->idleLimit = idleLimit;
    host.onPoll = [state](Pc& pc) {
      if (state->next < state->steps.size() && state->steps[state->next](pc)) {
        ++state->next;
        state->idlePolls = 0;
      } else if (++state->idlePolls > state->idleLimit) {
        throw StillWaiting{};
      }
    };
  }

  /// Whether every step has run.
  bool finished() const { return state_->next == state_->steps.size(); }

 private:
  struct State {
    std::vector<ConditionStep> steps;
    std::size_t next = 0;
    int idlePolls = 0;
    int idleLimit = kDefaultIdleLimit;
  };
  std::shared_ptr<State> state_ = std::make_shared<State>();
};

/// The text of `length` cells from (row, column), read back from the grid.
inline std::string textAt(const Display& display, int row, int column, int length) {
  std::string text;
  for (int c = column; c < column + length; ++c) text += static_cast<char>(display.textCell(row, c).character);
  return text;
}

}  // namespace brax::testing
