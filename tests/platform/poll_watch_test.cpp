// The watchers the machine calls after every input poll.

#include "platform/poll_watch.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/machine_fixture.h"

namespace brax {
namespace {

using PollWatchTest = testing::MachineTest;

// Notes each call: its name, the program time, and the key waiting in the
// keyboard at that moment (what the poll delivered and the program has not read).
struct NotingWatcher : PollWatcher {
  NotingWatcher(std::string watcherName, std::vector<std::string>& notes) : name(std::move(watcherName)), log(notes) {}
  void afterPoll(const Pc& pc, double nowMs) override {
    Keyboard keys = pc.keyboard;
    log.push_back(name + "@" + std::to_string(static_cast<int>(nowMs)) + ":" + keys.read());
    if (removeSelfAt == static_cast<int>(nowMs)) removePollWatcher(*this);
  }
  std::string name;
  std::vector<std::string>& log;
  int removeSelfAt = -1;
};

TEST_F(PollWatchTest, EveryKeyReadAndMouseReadIsWatchedAfterTheHostPolled) {
  std::vector<std::string> log;
  NotingWatcher first("a", log), second("b", log);
  ScopedPollWatch watchFirst(first), watchSecond(second);
  host.onPoll = [](Pc& machine) {
    if (machine.host().nowMs() == 1) machine.keyboard.push("x");
  };
  EXPECT_EQ(readKey(), "x") << "the watcher only looks: the key is still the program's";
  pause(1000);  // 60 ms that are not a poll
  mouseRead();
  EXPECT_EQ(log, (std::vector<std::string>{"a@1:x", "b@1:x", "a@62:", "b@62:"}));
}

TEST_F(PollWatchTest, AWatcherMayLeaveWhileCalledAndTheOthersStillAre) {
  std::vector<std::string> log;
  NotingWatcher first("a", log), second("b", log);
  first.removeSelfAt = 1;
  addPollWatcher(first);
  addPollWatcher(first);  // once only
  ScopedPollWatch watchSecond(second);
  readKey();
  readKey();
  removePollWatcher(first);  // already gone: nothing happens
  {
    NotingWatcher third("c", log);
    ScopedPollWatch watchThird(third);
    readKey();
  }
  readKey();
  EXPECT_EQ(log, (std::vector<std::string>{"a@1:", "b@1:", "b@2:", "b@3:", "c@3:", "b@4:"}));
}

}  // namespace
}  // namespace brax
