#pragma once
// Plays a recording into a live host (the window's --replay, the page's
// saved game): a poll watcher that gives the program each recorded input at
// its poll (or in the wait after it), by the same rule as the script host,
// and compares the recorded checks. The host's own input is not its
// business: the host is told to ignore it.

#include <cstddef>
#include <functional>
#include <string>

#include "platform/poll_watch.h"
#include "platform/script_language/script_reader.h"

namespace brax {

class ReplayFeeder : public PollWatcher {
 public:
  struct Hooks {
    /// Before input recorded at program time `playedAtMs` is given: wait for
    /// it to keep the recording's pace (or not, to replay at once).
    std::function<void(double playedAtMs)> pace;
    /// The replay went another way ("FILE:LINE: ..."); nothing more is given.
    std::function<void(const std::string& message)> diverged;
    /// The last recorded input has been given.
    std::function<void()> finished;
  };

  /// Plays the steps of `recording` (every one tied to a poll: see playable).
  ReplayFeeder(Script recording, Hooks hooks);

  void afterPoll(const Pc& pc, double nowMs) override;
  void beforeWait(const Pc& pc) override;

  bool done() const { return done_; }
  /// How many recorded input edges have been given so far.
  std::size_t inputsGiven() const { return inputsGiven_; }

  /// Whether every step of `script` is tied to a poll, as a recording's are;
  /// else `error` names the first that is not ("FILE:LINE: ...").
  static bool playable(const Script& script, std::string& error);

 private:
  void feed(bool waiting);
  void give(const ScriptStep& step);
  void stopWith(const std::string& message);

  Script recording_;
  Hooks hooks_;
  std::size_t next_ = 0;
  std::size_t inputsGiven_ = 0;
  bool done_ = false;
};

}  // namespace brax
