#pragma once
// Records what the program is given, as it is given: a poll watcher that
// turns every input edge into a line of the recording, tied to the input
// poll at which it arrived, and hands the lines of each poll to a sink in
// one piece (so a file is never left with half a line).
//
// The pointer's moves are kept only where a read of the mouse can use them.
// The program learns the pointer's place only from the driver's reads
// (function 3, at an input poll), and uses it only with a button that read
// reports down (a click, a held button): a place with no button down changes
// nothing it does. So a move is written while a button is held down; otherwise
// only the place at the poll where a press is read: the last place before the
// press, and for a press released before it was read, the place at the poll
// that read it. The recording then grows with the clicks, not with the
// mouse's report rate, and replays to the same screens and the same game
// poll for poll.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/input_edge.h"
#include "platform/poll_watch.h"
#include "platform/script_language/script.h"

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

  /// What a recording may hold: the script reader's limit, less room for
  /// the last check (finish) and a line of the header's size to spare.
  static constexpr std::size_t kMostBytes = kMaxScriptBytes - 256;

  /// `headerBytes`: what the sink already holds (the recording's header).
  /// `full` is called once if the recording reaches kMostBytes and stops
  /// there, so that it never holds more than a replay can read.
  explicit Recorder(Sink sink, std::size_t headerBytes = 0, std::function<void()> full = {})
      : sink_(std::move(sink)), full_(std::move(full)), written_(headerBytes) {}

  void afterPoll(const Pc& pc, double nowMs) override;
  void inputDelivered(const Pc& pc, const InputEdge& edge) override;

  /// The program has stopped (its window closed, its page went away). Input
  /// the program never read is dropped; when it stopped inside a poll, a
  /// last check of the screen at that poll is written.
  void finish(const Pc& pc);
  /// While off, nothing is recorded (a page replaying its saved game).
  void setActive(bool active) { active_ = active; }
  /// Whether the recording stopped: the sink refused lines, or it was full.
  bool failed() const { return failed_; }

 private:
  struct Pending {
    std::uint64_t poll;
    bool betweenPolls;
    long long playedAtMs;
    InputEdge edge;
  };
  void add(const Pc& pc, const InputEdge& edge);
  /// Writes the place kept aside for a press that waited unread, before this poll's edges.
  void keepUnreadPlace();
  /// Hands `lines` to the sink unless the recording would then hold more
  /// than `mostBytes` (the last check may use the room kept for it).
  void write(const std::string& lines, std::size_t mostBytes = kMostBytes);

  Sink sink_;
  std::function<void()> full_;
  std::size_t written_;   // bytes the sink holds
  bool placeOwed_ = false;  // the pointer moved since the last move written
  std::optional<Pending> unreadPlace_;  // the place at the last poll, while a released press waits unread
  bool movedSinceUnreadPlace_ = false;
  int handHolds_ = 0;  // the buttons pressed and not yet released
  std::vector<Pending> pending_;  // edges of this poll (and of the wait before it), not yet written
  std::uint64_t lastWatchedPoll_ = 0;
  double lastCheckMs_ = -kCheckEveryMs;
  bool active_ = true;
  bool failed_ = false;
};

}  // namespace brax
