#pragma once
// Watchers of the machine at its input polls. Whatever follows the program
// from outside (a narrator, a recorder) registers here; the machine calls
// every watcher after each host poll, so it works the same in every host and
// neither the hosts nor the program know who watches.

namespace brax {

class Pc;
struct InputEdge;

class PollWatcher {
 public:
  virtual ~PollWatcher() = default;
  /// Called after every input poll (each readKey and each mouse read), once
  /// the host has presented the screen and pushed pending input into the
  /// devices, and before the program reads them. `nowMs` is program time.
  virtual void afterPoll(const Pc& pc, double nowMs) = 0;
  /// Called for every input edge a host (or a replay) pushes into the
  /// devices, just after it is in them. pc.waiting() says whether it came
  /// while the program let time pass after poll pc.polls(), or at that poll.
  virtual void inputDelivered(const Pc& /*pc*/, const InputEdge& /*edge*/) {}
  /// Called when the program starts to let time pass (a pause or a tone
  /// wait), before the host is asked to wait.
  virtual void beforeWait(const Pc& /*pc*/) {}
};

/// Adds `watcher` to the end of the list; a watcher already there stays
/// where it is. The list does not own it.
void addPollWatcher(PollWatcher& watcher);
/// Takes `watcher` off the list (nothing happens when it is not there).
void removePollWatcher(PollWatcher& watcher);
/// Calls every watcher in the order they were added.
void notifyPollWatchers(const Pc& pc, double nowMs);
/// Tells every watcher of an input edge, and of a wait about to begin.
void notifyInputWatchers(const Pc& pc, const InputEdge& edge);
void notifyWaitWatchers(const Pc& pc);

/// Keeps a watcher on the list for the life of this object.
class ScopedPollWatch {
 public:
  explicit ScopedPollWatch(PollWatcher& watcher) : watcher_(watcher) { addPollWatcher(watcher_); }
  ~ScopedPollWatch() { removePollWatcher(watcher_); }
  ScopedPollWatch(const ScopedPollWatch&) = delete;
  ScopedPollWatch& operator=(const ScopedPollWatch&) = delete;

 private:
  PollWatcher& watcher_;
};

}  // namespace brax
