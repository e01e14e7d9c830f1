#include "platform/poll_watch.h"

#include <algorithm>
#include <vector>

namespace brax {

namespace {
std::vector<PollWatcher*>& watchers() {
  static std::vector<PollWatcher*> list;
  return list;
}
}  // namespace

void addPollWatcher(PollWatcher& watcher) {
  std::vector<PollWatcher*>& list = watchers();
  if (std::find(list.begin(), list.end(), &watcher) == list.end()) list.push_back(&watcher);
}

void removePollWatcher(PollWatcher& watcher) {
  std::vector<PollWatcher*>& list = watchers();
  list.erase(std::remove(list.begin(), list.end(), &watcher), list.end());
}

void notifyPollWatchers(const Pc& pc, double nowMs) {
  // By index, so that a watcher may add or remove watchers while it is
  // called: when it is no longer at its place, the next one has moved there.
  std::vector<PollWatcher*>& list = watchers();
  for (std::size_t i = 0; i < list.size();) {
    PollWatcher* watcher = list[i];
    watcher->afterPoll(pc, nowMs);
    if (i < list.size() && list[i] == watcher) ++i;
  }
}

}  // namespace brax
