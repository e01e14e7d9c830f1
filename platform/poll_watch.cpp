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

namespace {
// By index, so that a watcher may add or remove watchers while it is
// called: when it is no longer at its place, the next one has moved there.
template <typename Call>
void callEach(const Call& call) {
  std::vector<PollWatcher*>& list = watchers();
  for (std::size_t i = 0; i < list.size();) {
    PollWatcher* watcher = list[i];
    call(*watcher);
    if (i < list.size() && list[i] == watcher) ++i;
  }
}
}  // namespace

void notifyPollWatchers(const Pc& pc, double nowMs) {
  callEach([&](PollWatcher& watcher) { watcher.afterPoll(pc, nowMs); });
}

void notifyInputWatchers(const Pc& pc, const InputEdge& edge) {
  callEach([&](PollWatcher& watcher) { watcher.inputDelivered(pc, edge); });
}

void notifyWaitWatchers(const Pc& pc) {
  callEach([&](PollWatcher& watcher) { watcher.beforeWait(pc); });
}

}  // namespace brax
