#pragma once
// The player that random play and the whole-program fuzzer put in front of
// the game: a mix of random input of every kind and purposeful play that
// takes the game through whole games, decided one action at a time from
// what the screen and the state show.

#include <optional>
#include <vector>

#include "game/state.h"
#include "platform/pc.h"
#include "tools/random_play/choice_source.h"
#include "tools/random_play/input_plan.h"

namespace brax::robustness {

struct PlayStyle {
  /// Share of actions that are random input rather than purposeful play.
  unsigned chaosPercent = 10;
  /// How often purposeful play answers "Play again?" with yes.
  unsigned playAgainPercent = 40;
  /// Whether purposeful play also clicks (without a mouse it only types).
  bool mouse = true;
};

class InputPlayer {
 public:
  InputPlayer(ChoiceSource& choices, PlayStyle style) : choices_(choices), style_(style) {}

  /// The inputs to give at this poll, where the clock has just moved on;
  /// usually none. Every input is given at such a poll, so that a script of
  /// `wait` lines gives each of them at the same point of the program.
  std::vector<InputEdge> inputsAt(const Pc& machine, const GameState& state);

 private:
  void planAction(const Pc& machine, const GameState& state, bool purposeful);

  /// The action to choose once enough quiet polls have passed.
  struct NextAction {
    bool purposeful = true;
    int afterPolls = 1;
  };

  ChoiceSource& choices_;
  PlayStyle style_;
  InputPlan plan_;
  std::optional<NextAction> next_;
  int quietPolls_ = 0;
  int held_ = 0;  // the buttons the player holds down (a bit set)
};

}  // namespace brax::robustness
