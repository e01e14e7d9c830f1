/*
 * Drives a recording's steps into the running machine from the program's own polls and waits. Both
 * watcher callbacks lead to feed, which has runDuePollSteps hand the due steps to give and move
 * next_ along the list. The run ends at the last step or at the first divergence; done_ then turns
 * later callbacks into no-ops.
 */
#include "app/recording/replay_feeder.h"

#include "platform/machine_check.h"
#include "platform/pc.h"
#include "platform/script/poll_steps.h"

namespace brax {

ReplayFeeder::ReplayFeeder(Script recording, Hooks hooks) : recording_(std::move(recording)), hooks_(std::move(hooks)) {
  done_ = recording_.steps.empty();
  // A recording without steps finishes here, inside the constructor, so the hook can run before
  // the caller holds the feeder.
  if (done_ && hooks_.finished) hooks_.finished();
}

bool ReplayFeeder::playable(const Script& script, std::string& error) {
  for (const ScriptStep& step : script.steps) {
    if (step.atPoll) continue;
    error = script.name + ":" + std::to_string(step.line) +
            ": not recorded input (a recording has only at, after and check lines); brax --script FILE plays it";
    return false;
  }
  return true;
}

void ReplayFeeder::afterPoll(const Pc&, double) { feed(false); }

void ReplayFeeder::beforeWait(const Pc&) { feed(true); }

void ReplayFeeder::feed(bool waiting) {
  if (done_) return;
  // The watcher sees the machine read-only; the input goes into the one machine there is.
  const ScriptStep* goneBy =
      runDuePollSteps(pc(), waiting, recording_.steps, next_, [this](const ScriptStep& step) { give(step); });
  // A failed check inside give has already run the hooks through stopWith; going on could call
  // finished a second time.
  if (done_) return;
  if (goneBy != nullptr) {
    stopWith(recording_.name + ":" + std::to_string(goneBy->line) + ": the replay went another way: poll " +
             std::to_string(*goneBy->atPoll) + " has gone by");
    return;
  }
  if (next_ == recording_.steps.size()) {
    done_ = true;
    if (hooks_.finished) hooks_.finished();
  }
}

void ReplayFeeder::give(const ScriptStep& step) {
  // Drops steps handed over in the same pass after a failed check.
  if (done_) return;
  if (step.kind == ScriptStep::Kind::check) {
    if (machineCheck(pc()) != step.check) {
      stopWith(recording_.name + ":" + std::to_string(step.line) + ": the replay went another way: at poll " +
               std::to_string(*step.atPoll) + " the screen or the dice differ from the recording's");
    }
    return;
  }
  if (step.kind == ScriptStep::Kind::random) {
    // Random values are queued without pacing and are not counted in inputsGiven_.
    for (double value : recording_.valuesOf(step)) pc().random.enqueue(value);
    return;
  }
  if (step.playedAtMs && hooks_.pace) hooks_.pace(*step.playedAtMs);
  deliverStep(pc(), step);
  ++inputsGiven_;
}

void ReplayFeeder::stopWith(const std::string& message) {
  done_ = true;
  if (hooks_.diverged) hooks_.diverged(message);
  if (hooks_.finished) hooks_.finished();
}

}  // namespace brax
