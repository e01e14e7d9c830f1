#pragma once
// The rules' invariants over the game state and the mouse driver, checked by
// the random-play driver and the whole-program fuzzer at every input poll.

#include <string>
#include <vector>

#include "game/state.h"
#include "platform/pc.h"

namespace brax::robustness {

/// Where the program stands as far as the pair rule is concerned.
struct InvariantContext {
  /// True once a game's board has been set up in this program (keptSlot was
  /// set to 1 for the first time). Before that the turn variables are still
  /// the zeros of the start and the diceLeft + keptSlot rule does not apply.
  bool gameStarted = false;
};

/// Every broken invariant, one line each; empty when all hold.
///
/// Always: dice[0] is 0 and every entry 0..6; turnPhase is 0, 1, 3 or 4;
/// scores and turnPoints are never negative; records above playerCount keep
/// score 0 and finished 0; the mouse visibility counter is never above 0;
/// the pointer lies within the driver's limits.
///
/// Once a game has started: diceLeft + keptSlot is 7, except right after hot
/// dice has been cleared (keptSlot 1 with diceLeft 0). Every input poll of the
/// program falls at a point where this holds: the turn loop's polls come
/// between commands, and the polls inside a command (the release waits of a
/// throw and a mouse pick, the dialogs) come before the command changes the
/// pair or after it has set both.
std::vector<std::string> brokenInvariants(const GameState& state, const Pc& machine,
                                          const InvariantContext& context);

/// Updates the context from the state seen at a poll.
void updateContext(InvariantContext& context, const GameState& state);

}  // namespace brax::robustness
