#pragma once
// The headless host: runs the program on a virtual clock, feeding it the input
// of a script and writing what the script asks for (screenshots, state, sound).
//
// Timing. Program time passes only in pauses, in tone waits, and at input
// polls by the rule of PollClock (platform/poll_clock.h): 1 ms for every poll
// that finds nothing new, until the program is settled.
// A step runs once the program is settled; a step after `wait MS` runs MS ms
// after the step before it, settled or not, even inside a pause or a tone
// wait. A step tied to a poll (`at P`, `after P`) runs at input poll P
// (counted by the machine), or while the program waits after it, settled or
// not. After the last step the run goes on until settled and ends with 0.
// A program that does not settle within kSettleTimeoutMs of program time
// (after the step before, or before a step tied to a poll, after it was last
// settled) is stuck: the run ends with 1.

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/poll_clock.h"
#include "platform/script/poll_steps.h"
#include "platform/script_language/script_reader.h"
#include "platform/script/wav_writer.h"
#include "platform/virtual_host.h"

namespace brax {

struct ScriptSettings {
  std::string audioOutPath;  // --audio-out: the speaker as a 16-bit mono 44100 Hz WAV; empty for none
  /// Adds the game's own fields to a `state` dump (the platform knows nothing of the game).
  std::function<void(nlohmann::json&)> addGameState;
  /// The text a `hint` step writes (what plays beside the game knows it); `null` when not given.
  std::function<std::string()> hint;
};

class ScriptHost : public VirtualHost {
 public:
  /// A program that does not settle within this much program time is stuck.
  static constexpr double kSettleTimeoutMs = 10 * 60 * 1000.0;

  ScriptHost(Script script, ScriptSettings settings);

  /// Runs `program` with this host attached to the machine until it ends, the
  /// script is done, or the run fails. Returns the exit code: 0 when the
  /// program ended or the script ran to its end and the program settled; 1
  /// when the program did not settle in time or an output file could not be
  /// written (failure() says why). Returning from `program` counts as its end.
  int run(const std::function<void()>& program);

  /// One line saying why the last run ended with a non-zero code; empty otherwise.
  const std::string& failure() const { return failure_; }
  /// One line worth saying although the run succeeded (the program ended
  /// before the script's last steps, which were not run; the sound file
  /// reached its size limit); empty otherwise.
  const std::string& notice() const { return notice_; }
  bool programEnded() const { return programEnded_; }
  /// The script being run, as read.
  const Script& script() const { return script_; }
  /// How many steps of the script have run.
  std::size_t stepsRun() const { return next_; }

  void poll() override;
  void waitUntil(double untilMs) override;
  void startTone(int frequency, double startMs, double durationMs) override;
  /// A watcher's input due at `atMs` keeps the program from counting as
  /// settled until then, and counts as activity for the settle guard.
  void expectInputAt(double atMs) override;

 private:
  void advance(double targetMs);
  std::optional<double> timedStepDue() const;
  std::optional<double> settleDeadline() const;
  double endDue() const;
  void runStep();
  void runStep(const ScriptStep& step);
  /// Runs the steps tied to the poll now begun, or (`waiting`) those of the
  /// wait after the latest poll.
  void runPollSteps(bool waiting);
  void delivered();
  /// Settled by the clock's rule, and no watcher's input still to come.
  bool settled();
  void writeShot(const ScriptStep& step);
  void writeState(const ScriptStep& step);
  void writeHint(const ScriptStep& step);
  [[noreturn]] void stop(int exitCode, const std::string& message);
  std::string stepsNotRun() const;

  Script script_;
  ScriptSettings settings_;
  WavWriter wav_;
  std::size_t next_ = 0;       // the next step to run
  double lastStepMs_ = 0;      // when the latest step ran (0 before the first)
  double settledAtMs_ = 0;     // the latest poll at which the program was settled
  double expectedInputMs_ = 0; // a watcher's input is due then (expectInputAt)
  std::uint64_t edgesSeen_ = 0; // the machine's count of input edges at the latest poll
  double expectedAskedMs_ = 0; // when it last said so
  PollClock clock_;
  bool programEnded_ = false;
  std::string failure_;
  std::string notice_;
};

/// Reads and checks a whole script. Returns null with `error` set ("FILE:LINE: what")
/// for a file that cannot be read or a bad line; nothing has run then.
std::unique_ptr<ScriptHost> loadScript(const std::string& path, ScriptSettings settings, std::string& error);

}  // namespace brax
