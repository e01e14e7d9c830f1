#pragma once
// Records what the program is given, as it is given: a poll watcher that
// turns every input edge into a line of the recording, tied to the input
// poll at which it arrived, and hands the lines of each poll to a sink in
// one piece (so a file is never left with half a line).

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/input_edge.h"
#include "platform/poll_watch.h"

namespace brax {

class Recorder : public PollWatcher {
 public:
  /// Appends whole lines; returns false when they could not be kept, which
  /// stops the recording (the game goes on).
  using Sink = std::function<bool(const std::string& lines)>;

  /// A check of the machine is added after the input of a poll when this much
  /// program time has passed since the last one: often enough to name the
  /// moment a replay goes astray, rare enough to keep recordings small.
  static constexpr double kCheckEveryMs = 1000.0;

  explicit Recorder(Sink sink) : sink_(std::move(sink)) {}

  void afterPoll(const Pc& pc, double nowMs) override;
  void inputDelivered(const Pc& pc, const InputEdge& edge) override;

  /// The program has stopped (its window closed, its page went away). Input
  /// the program never read is dropped; when it stopped inside a poll, a
  /// last check of the screen at that poll is written.
  void finish(const Pc& pc);
  /// While off, nothing is recorded (a page replaying its saved game).
  void setActive(bool active) { active_ = active; }
  /// Whether the sink refused lines and the recording stopped.
  bool failed() const { return failed_; }

 private:
  struct Pending {
    std::uint64_t poll;
    bool betweenPolls;
    long long playedAtMs;
    InputEdge edge;
  };
  void write(const std::string& lines);

  Sink sink_;
  std::vector<Pending> pending_;  // edges of this poll (and of the wait before it), not yet written
  std::uint64_t lastWatchedPoll_ = 0;
  double lastCheckMs_ = -kCheckEveryMs;
  bool active_ = true;
  bool failed_ = false;
};

}  // namespace brax
