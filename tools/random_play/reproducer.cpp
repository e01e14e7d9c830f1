#include "tools/random_play/reproducer.h"

#include <cmath>

#include "app/screen_view/screen_view.h"
#include "game/main_flow.h"
#include "game/state.h"
#include "platform/pc.h"
#include "platform/script/script_host.h"
#include "platform/script_language/script_reader.h"
#include "platform/script_language/script_writer.h"

namespace brax::robustness {

namespace {
/// Extra program time after the end, so that the point of interest lies
/// well inside the run and not at its last poll.
constexpr double kEndMarginMs = 100.0;
/// The exit code of a replay stopped at its first broken invariant: what
/// the program does with a broken state is not what is being looked for.
constexpr int kStoppedAtBrokenExitCode = 3;
}  // namespace

std::string reproducerScript(const std::vector<std::string>& comments, const std::vector<RecordedInput>& inputs,
                             double endMs) {
  std::string text;
  for (const std::string& line : comments) text += commentLine(line);
  // The script host runs a step due at D inside the poll that moves its clock
  // from below D to D or beyond. An input given at the poll that ended at T
  // (the clock moves by 1 ms at such a poll) is due in (T - 1, T]; the whole
  // number of milliseconds after the previous step's due time is the floor.
  double due = 0;  // the script host's clock when the previous step ran
  for (const RecordedInput& input : inputs) {
    const double gap = std::floor(input.atMs - due);
    due += gap;
    text += waitLine(static_cast<long long>(gap));
    text += inputCommandLine(input.edge, LeftButtonWord::named);
  }
  const double rest = std::ceil(std::max(endMs - due, 0.0) + kEndMarginMs);
  text += waitLine(static_cast<long long>(rest));
  return text;
}

std::string replayCommand(const std::string& scriptPath, const RunSetup& setup) {
  return "brax --script " + scriptPath + " --seed " + std::to_string(setup.diceSeed) +
         (setup.mouse ? "" : " --no-mouse");
}

ReplayOutcome replay(const std::string& scriptText, const RunSetup& setup, std::size_t comparePoll) {
  ReplayOutcome outcome;
  Script script;
  if (!parseScript(scriptText, "reproducer", script, outcome.error)) return outcome;
  outcome.parsed = true;
  // As a fresh `brax --script FILE --seed N [--no-mouse]` process starts.
  pc().reset();
  pc().mouse.setPresent(setup.mouse);
  pc().random.fixSeed(setup.diceSeed);
  resetGameState();
  ScriptHost host(std::move(script), ScriptSettings{});
  PollObserver observer;
  host.onPoll = [&](Pc& machine) {
    std::vector<std::string> broken = observer.observe(machine, game, host.nowMs());
    if (observer.polls() == comparePoll) outcome.digest = observer.digest();
    if (!broken.empty()) {
      outcome.firstBroken = InvariantBroken{host.nowMs(), observer.polls(), observer.digest(), std::move(broken),
                                            screenName(readScreenView(machine.display).screen)};
      throw ProgramEnded{kStoppedAtBrokenExitCode};
    }
  };
  outcome.exitCode = host.run([] { runProgram(); });
  outcome.error = host.failure();
  outcome.polls = observer.polls();
  return outcome;
}

}  // namespace brax::robustness
