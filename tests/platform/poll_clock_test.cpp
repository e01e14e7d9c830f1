// The virtual clock's rule at a poll: when time stands still, when keys left
// waiting stop counting as new, and when the program is settled.

#include "platform/poll_clock.h"

#include <gtest/gtest.h>

#include "platform/keyboard.h"

namespace brax {
namespace {

TEST(PollClockTest, QuietPollsMoveTheClockOnAndSettleAfterTheirCount) {
  PollClock clock;
  const Keyboard keyboard;
  for (int poll = 1; poll <= PollClock::kSettlePolls; ++poll) {
    EXPECT_FALSE(clock.settled()) << poll;
    EXPECT_EQ(clock.startPoll(keyboard), PollClock::kQuietPollMs) << poll;
    clock.endPoll(keyboard);
  }
  EXPECT_TRUE(clock.settled());
}

TEST(PollClockTest, DeliveredInputHoldsTheClockForOnePollAndUnsettles) {
  PollClock clock;
  const Keyboard keyboard;
  for (int poll = 0; poll < PollClock::kSettlePolls; ++poll) clock.startPoll(keyboard);
  clock.delivered();
  EXPECT_FALSE(clock.settled());
  EXPECT_EQ(clock.startPoll(keyboard), 0.0);
  clock.endPoll(keyboard);
  EXPECT_EQ(clock.startPoll(keyboard), PollClock::kQuietPollMs);
}

TEST(PollClockTest, KeysLeftWaitingUnreadStopCountingAsNew) {
  PollClock clock;
  Keyboard keyboard;
  keyboard.push("a");
  clock.delivered();
  clock.endPoll(keyboard);
  // The poll after the delivery, then kStaleKeyPolls - 1 more that see the same key.
  EXPECT_EQ(clock.startPoll(keyboard), 0.0);
  clock.endPoll(keyboard);
  for (int poll = 1; poll < PollClock::kStaleKeyPolls; ++poll) {
    EXPECT_EQ(clock.startPoll(keyboard), 0.0) << poll;
    clock.endPoll(keyboard);
  }
  for (int poll = 0; poll < PollClock::kSettlePolls; ++poll) {
    EXPECT_EQ(clock.startPoll(keyboard), PollClock::kQuietPollMs) << poll;
    clock.endPoll(keyboard);
  }
  EXPECT_TRUE(clock.settled());
}

TEST(PollClockTest, AKeyTakenFromTheBufferMakesTheWaitingOnesNewAgain) {
  PollClock clock;
  Keyboard keyboard;
  keyboard.push("a");
  keyboard.push("b");
  clock.endPoll(keyboard);
  for (int poll = 0; poll < PollClock::kStaleKeyPolls; ++poll) {
    clock.startPoll(keyboard);
    clock.endPoll(keyboard);
  }
  EXPECT_EQ(clock.startPoll(keyboard), PollClock::kQuietPollMs);
  clock.endPoll(keyboard);
  keyboard.read();
  EXPECT_EQ(clock.startPoll(keyboard), 0.0);
}

}  // namespace
}  // namespace brax
