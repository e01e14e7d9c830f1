#pragma once
// Watchers of the machine at its input polls. Whatever follows the program
// from outside (a narrator, a recorder) registers here; the machine calls
// every watcher after each host poll, so it works the same in every host and
// neither the hosts nor the program know who watches.

namespace brax {

class Pc;

class PollWatcher {
 public:
  virtual ~PollWatcher() = default;
  /// Called after every input poll (each readKey and each mouse read), once
  /// the host has presented the screen and pushed pending input into the
  /// devices, and before the program reads them. `nowMs` is program time.
  virtual void afterPoll(const Pc& pc, double nowMs) = 0;
};

/// Adds `watcher` to the end of the list; a watcher already there stays
/// where it is. The list does not own it.
void addPollWatcher(PollWatcher& watcher);
/// Takes `watcher` off the list (nothing happens when it is not there).
void removePollWatcher(PollWatcher& watcher);
/// Calls every watcher in the order they were added.
void notifyPollWatchers(const Pc& pc, double nowMs);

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
