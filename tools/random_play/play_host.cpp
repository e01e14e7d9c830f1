#include "tools/random_play/play_host.h"

#include "game/state.h"
#include "platform/pc.h"
#include "platform/script/script_host.h"
#include "tools/random_play/screen_guess.h"

namespace brax::robustness {

namespace {
// The first tone of a bust's falling run (1000 Hz down to 600 Hz, 1 Hz a
// step) and of a straight's rising notes ((1 + 30)^2 Hz, which the bust's
// run passes through too, coming from 962 Hz).
constexpr int kBustFirstTone = 1000;
constexpr int kStraightFirstTone = 961;
}  // namespace

// The same rule as the script host's poll: the clock stands still while
// something new came in since the poll before (input given, or keys that
// the program has not yet left waiting for kStaleKeyPolls polls), and
// moves on by 1 ms otherwise. Input is given only at polls where it moved
// on, one batch per millisecond, which is exactly where a script's timed
// steps run; so the recorded `wait` gaps replay the run poll for poll.
bool PlayHost::somethingNew(const Pc& machine) {
  const bool keysWaiting = !machine.keyboard.empty();
  if (keysWaiting && !delivered_ && machine.keyboard.size() == keysAtLastPoll_) {
    ++staleKeyPolls_;
  } else {
    staleKeyPolls_ = 0;
  }
  const bool fresh = delivered_ || (keysWaiting && staleKeyPolls_ < ScriptHost::kStaleKeyPolls);
  delivered_ = false;
  return fresh;
}

void PlayHost::poll() {
  Pc& machine = *this->machine();
  if (!somethingNew(machine)) {
    advanceTo(nowMs() + 1.0);
    giveInput(machine);
  }
  keysAtLastPoll_ = machine.keyboard.size();
  std::vector<std::string> broken = observer_.observe(machine, game, nowMs());
  if (givenThisPoll_) {
    pollOfLastInput_ = observer_.polls();
    digestAtLastInput_ = observer_.digest();
    givenThisPoll_ = false;
  }
  if (!broken.empty()) {
    throw InvariantBroken{nowMs(), observer_.polls(), observer_.digest(), std::move(broken),
                          screenName(guessScreen(machine, game))};
  }
  checkLimits();
}

void PlayHost::giveInput(Pc& machine) {
  if (choices_.exhausted()) {
    if (!exhaustedAtMs_) exhaustedAtMs_ = nowMs();
    return;
  }
  for (InputEvent& event : player_.inputsAt(machine, game)) {
    deliver(event, machine);
    inputs_.push_back({nowMs(), std::move(event)});
    delivered_ = true;
    givenThisPoll_ = true;
  }
}

void PlayHost::checkLimits() {
  if (exhaustedAtMs_ && nowMs() > *exhaustedAtMs_ + limits_.afterExhaustedMs) throw ProgramEnded{0};
  if (nowMs() > limits_.programMs || inputs_.size() >= limits_.inputs) throw ProgramCutOff{};
}

void PlayHost::startTone(int frequency, double startMs, double durationMs) {
  VirtualHost::startTone(frequency, startMs, durationMs);
  if (frequency == kBustFirstTone) ++busts_;
  if (frequency == kStraightFirstTone && lastFrequency_ != kStraightFirstTone + 1) ++straights_;
  lastFrequency_ = frequency;
}

}  // namespace brax::robustness
