#include "platform/script/script_host.h"

#include <algorithm>
#include <utility>

#include "platform/exit_codes.h"
#include "platform/machine_check.h"
#include "platform/pc.h"
#include "platform/script/poll_steps.h"
#include "platform/output/atomic_file.h"
#include "platform/output/png_file.h"
#include "platform/script/state_dump.h"

namespace brax {

namespace {
/// Thrown out of a host call to end the run: the script is done, or it failed.
struct ScriptStop {
  int exitCode = 0;
  std::string message;
};

}  // namespace

ScriptHost::ScriptHost(Script script, ScriptSettings settings)
    : script_(std::move(script)), settings_(std::move(settings)) {}

int ScriptHost::run(const std::function<void()>& program) {
  attachHost(*this);
  next_ = 0;
  lastStepMs_ = nowMs();
  settledAtMs_ = nowMs();
  expectedInputMs_ = 0;
  expectedAskedMs_ = 0;
  edgesSeen_ = machine()->edgesTaken();
  clock_ = PollClock{};
  programEnded_ = false;
  failure_.clear();
  notice_.clear();
  if (!settings_.audioOutPath.empty() && !wav_.open(settings_.audioOutPath, failure_)) {
    return kExitFailure;
  }
  int exitCode = 0;
  try {
    program();
    programEnded_ = true;
  } catch (const ProgramEnded& ended) {
    programEnded_ = true;
    exitCode = ended.exitCode;
  } catch (const ScriptStop& stopped) {
    exitCode = stopped.exitCode;
    failure_ = stopped.message;
  }
  if (programEnded_ && next_ < script_.steps.size()) notice_ = stepsNotRun();
  std::string error;
  const bool soundWritten = wav_.finish(nowMs(), error);
  if (soundWritten && !wav_.cutNotice().empty()) {
    notice_ = notice_.empty() ? wav_.cutNotice() : notice_ + "; " + wav_.cutNotice();
  }
  if (!soundWritten) {
    if (exitCode == 0) exitCode = kExitFailure;
    failure_ = failure_.empty() ? error : failure_ + "; " + error;
  }
  return exitCode;
}

void ScriptHost::poll() {
  Pc& machine = *this->machine();
  runPollSteps(false);
  // Input from a watcher (a computer seat) counts as new as the script's own does.
  if (machine.edgesTaken() != edgesSeen_) clock_.delivered();
  edgesSeen_ = machine.edgesTaken();
  const double step = clock_.startPoll(machine.keyboard);
  if (settled()) settledAtMs_ = nowMs();
  advance(nowMs() + step);  // also runs a timed step due right now
  while (next_ < script_.steps.size() && !script_.steps[next_].afterMs && !script_.steps[next_].atPoll &&
         settled()) {
    runStep();
  }
  if (next_ == script_.steps.size() && settled() && nowMs() >= endDue()) stop(0, "");
  clock_.endPoll(machine.keyboard);
  if (onPoll) onPoll(machine);
}

void ScriptHost::waitUntil(double untilMs) {
  runPollSteps(true);
  advance(std::max(untilMs, nowMs()));
}

void ScriptHost::runPollSteps(bool waiting) {
  const ScriptStep* goneBy = runDuePollSteps(*machine(), waiting, script_.steps, next_,
                                             [this](const ScriptStep& step) { runStep(step); });
  if (goneBy != nullptr) {
    stop(kExitFailure, script_.name + ":" + std::to_string(goneBy->line) + ": poll " +
                                std::to_string(*goneBy->atPoll) + " has gone by (the program is at poll " +
                                std::to_string(machine()->polls()) + ")");
  }
}

void ScriptHost::startTone(int frequency, double startMs, double durationMs) {
  VirtualHost::startTone(frequency, startMs, durationMs);
  std::string error;
  if (!wav_.addTone(frequency, startMs, durationMs, error)) {
    wav_.discard();
    stop(kExitFailure, error);
  }
}

void ScriptHost::advance(double targetMs) {
  // Time moves in pieces, so that a timed step runs at its exact time even in
  // the middle of a long pause or tone wait.
  for (;;) {
    if (const std::optional<double> due = timedStepDue(); due && *due <= targetMs) {
      if (*due > nowMs()) advanceTo(*due);
      runStep();
      continue;
    }
    if (const std::optional<double> deadline = settleDeadline(); deadline && *deadline < targetMs) {
      if (*deadline > nowMs()) advanceTo(*deadline);
      const std::string where = next_ < script_.steps.size()
                                    ? "before line " + std::to_string(script_.steps[next_].line)
                                    : "after the last step";
      stop(kExitFailure, script_.name + ": the program did not settle within 10 minutes of program time (" +
                               where + ")");
    }
    break;
  }
  if (targetMs > nowMs()) advanceTo(targetMs);
}

std::optional<double> ScriptHost::timedStepDue() const {
  if (next_ >= script_.steps.size() || !script_.steps[next_].afterMs) return std::nullopt;
  return lastStepMs_ + *script_.steps[next_].afterMs;
}

std::optional<double> ScriptHost::settleDeadline() const {
  if (next_ < script_.steps.size()) {
    // A timed step runs on time, settled or not. A step tied to a poll runs
    // at its poll, however long a settled program polls before it; but a
    // program that lets time pass without settling (it no longer polls, or
    // only lets time pass between its polls) may never get there.
    if (script_.steps[next_].afterMs) return std::nullopt;
    if (script_.steps[next_].atPoll) return std::max(lastStepMs_, settledAtMs_) + kSettleTimeoutMs;
    return std::max(lastStepMs_, expectedAskedMs_) + kSettleTimeoutMs;
  }
  return std::max(endDue(), expectedAskedMs_) + kSettleTimeoutMs;
}

double ScriptHost::endDue() const { return lastStepMs_ + script_.finalWaitMs.value_or(0.0); }

void ScriptHost::delivered() { clock_.delivered(); }

void ScriptHost::expectInputAt(double atMs) {
  expectedInputMs_ = atMs;
  expectedAskedMs_ = nowMs();
}

// The watcher gives its input after the poll at which it is due, so the
// program counts as settled only once a poll has gone by after that.
bool ScriptHost::settled() { return clock_.settled() && nowMs() > expectedInputMs_ + PollClock::kQuietPollMs; }

void ScriptHost::runStep() { runStep(script_.steps[next_++]); }

void ScriptHost::runStep(const ScriptStep& step) {
  lastStepMs_ = nowMs();
  Pc& machine = *this->machine();
  switch (step.kind) {
    case ScriptStep::Kind::key:
    case ScriptStep::Kind::move:
    case ScriptStep::Kind::press:
    case ScriptStep::Kind::release:
    case ScriptStep::Kind::touch:
      deliverStep(machine, step);
      delivered();
      break;
    case ScriptStep::Kind::check:
      if (machineCheck(machine) != step.check) {
        stop(kExitFailure, script_.name + ":" + std::to_string(step.line) +
                                    ": the replay went another way: at poll " + std::to_string(machine.polls()) +
                                    " the screen or the dice differ from the recording's");
      }
      break;
    case ScriptStep::Kind::random:
      for (double value : script_.valuesOf(step)) machine.random.enqueue(value);
      break;
    case ScriptStep::Kind::shot:
      writeShot(step);
      break;
    case ScriptStep::Kind::state:
      writeState(step);
      break;
    case ScriptStep::Kind::hint:
      writeHint(step);
      break;
  }
}

void ScriptHost::writeShot(const ScriptStep& step) {
  std::string error;
  if (!writeIndexedPng(script_.pathOf(step), snapshot(machine()->display), error)) {
    stop(kExitFailure, script_.name + ":" + std::to_string(step.line) + ": " + error);
  }
}

void ScriptHost::writeState(const ScriptStep& step) {
  nlohmann::json state = platformState(*machine(), *this, programEnded_);
  if (settings_.addGameState) settings_.addGameState(state);
  // Every string is UTF-8 by construction; replace rather than throw should one not be.
  const std::string text = state.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
  std::string error;
  const bool written = writeTextFileAtomically(script_.pathOf(step), text, error);
  if (!written) stop(kExitFailure, script_.name + ":" + std::to_string(step.line) + ": " + error);
}

void ScriptHost::writeHint(const ScriptStep& step) {
  const std::string text = (settings_.hint ? settings_.hint() : std::string("null")) + "\n";
  std::string error;
  if (!writeTextFileAtomically(script_.pathOf(step), text, error)) {
    stop(kExitFailure, script_.name + ":" + std::to_string(step.line) + ": " + error);
  }
}

std::string ScriptHost::stepsNotRun() const {
  // The first line not run: the one after the last step run, so that the
  // waits before the next step count too, or the line of a `type` or `click`
  // the program ended in the middle of.
  const int lastRun = next_ > 0 ? script_.steps[next_ - 1].line : 0;
  int first = script_.steps[next_].line;
  if (lastRun != first) {
    for (const int line : script_.stepLines) {
      if (line > lastRun) {
        first = line;
        break;
      }
    }
  }
  std::size_t lines = 0;
  for (const int line : script_.stepLines) lines += line >= first ? 1 : 0;
  return script_.name + ": the program ended before line " + std::to_string(first) + ": " + std::to_string(lines) +
         (lines == 1 ? " line was" : " lines from there on were") + " not run";
}

void ScriptHost::stop(int exitCode, const std::string& message) { throw ScriptStop{exitCode, message}; }

std::unique_ptr<ScriptHost> loadScript(const std::string& path, ScriptSettings settings, std::string& error) {
  Script script;
  if (!readScript(path, script, error)) return nullptr;
  return std::make_unique<ScriptHost>(std::move(script), std::move(settings));
}

}  // namespace brax
