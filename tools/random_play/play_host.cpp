#include "tools/random_play/play_host.h"

#include "app/screen_view/screen_view.h"
#include "game/state.h"
#include "game/turn_endings.h"
#include "platform/pc.h"

namespace brax::robustness {

namespace {
// The first tone of a bust's falling run and of a straight's rising notes
// (961 Hz, which the bust's run passes through too, coming from 962 Hz).
constexpr int kBustFirstTone = kBustToneHigh;
constexpr int kStraightFirstTone = straightNoteHz(1);
}  // namespace

// The clock moves on by PollClock's rule, as in the script host. Input is
// given only at polls where it moved on, one batch per millisecond, which is
// exactly where a script's timed steps run; so the recorded `wait` gaps
// replay the run poll for poll.
void PlayHost::poll() {
  Pc& machine = *this->machine();
  if (const double stepMs = clock_.startPoll(machine.keyboard); stepMs > 0) {
    advanceTo(nowMs() + stepMs);
    giveInput(machine);
  }
  clock_.endPoll(machine.keyboard);
  std::vector<std::string> broken = observer_.observe(machine, game, nowMs());
  if (givenThisPoll_) {
    pollOfLastInput_ = observer_.polls();
    digestAtLastInput_ = observer_.digest();
    givenThisPoll_ = false;
  }
  if (!broken.empty()) {
    throw InvariantBroken{nowMs(), observer_.polls(), observer_.digest(), std::move(broken),
                          screenName(readScreenView(machine.display).screen)};
  }
  checkLimits();
}

void PlayHost::giveInput(Pc& machine) {
  if (choices_.exhausted()) {
    if (!exhaustedAtMs_) exhaustedAtMs_ = nowMs();
    return;
  }
  for (InputEdge& edge : player_.inputsAt(machine, game)) {
    machine.deliver(edge);
    inputs_.push_back({nowMs(), std::move(edge)});
    clock_.delivered();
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
