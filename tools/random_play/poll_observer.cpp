#include "tools/random_play/poll_observer.h"

#include <cmath>

namespace brax::robustness {

namespace {
constexpr std::uint64_t kFnvPrime = 0x100000001b3ULL;
}  // namespace

std::vector<std::string> PollObserver::observe(const Pc& machine, const GameState& state, double nowMs) {
  ++polls_;
  updateContext(context_, state);
  // A turn ends by an accept or a bust, and the next one starts in phase 0;
  // the poll after a throw (its release wait) always sees phase 3 first.
  if ((lastPhase_ == kPhaseRolled || lastPhase_ == kPhaseMayRoll) && state.turnPhase == kPhaseStart) ++turns_;
  lastPhase_ = state.turnPhase;
  bool anyFinished = false;
  for (const PlayerRecord& player : state.players) anyFinished = anyFinished || player.finished != 0;
  // Only the end of a game clears the finished flags.
  if (anyFinished_ && !anyFinished) ++games_;
  anyFinished_ = anyFinished;

  mix(std::llround(nowMs * 1000.0));
  for (std::int16_t face : state.dice) mix(face);
  for (const PlayerRecord& player : state.players) {
    mix(player.score);
    mix(player.finished);
  }
  for (std::int16_t value : {state.playerCount, state.turnPhase, state.turnPoints, state.diceLeft, state.keptSlot,
                             state.currentPlayer, state.pickScored}) {
    mix(value);
  }
  mix(machine.mouse.x());
  mix(machine.mouse.y());
  mix(machine.mouse.visibility());
  mix(machine.mouse.buttonsHeld());
  mix(static_cast<std::int64_t>(machine.keyboard.size()));
  mix(static_cast<std::int64_t>(machine.display.generation()));
  return brokenInvariants(state, machine, context_);
}

void PollObserver::mix(std::int64_t value) {
  auto bits = static_cast<std::uint64_t>(value);
  for (int i = 0; i < 8; ++i) {
    digest_ ^= bits & 0xff;
    digest_ *= kFnvPrime;
    bits >>= 8;
  }
}

}  // namespace brax::robustness
