#include "platform/sdl/poll_rest.h"

#include <gtest/gtest.h>

namespace brax {
namespace {

// A poll that found nothing on a screen that moved a moment ago.
PollFindings nothingFound() {
  PollFindings found;
  found.sinceWaitMs = 400;
  found.sinceActiveMs = 100;
  return found;
}

struct RestCase {
  const char* what;
  PollFindings found;
  int restMs;
};

PollFindings with(void (*change)(PollFindings&)) {
  PollFindings found = nothingFound();
  change(found);
  return found;
}

TEST(PollRest, OnlyAPollWithNothingToDoSleeps) {
  const RestCase cases[] = {
      {"nothing found", nothingFound(), kIdleWaitMs},
      {"a still screen", with([](PollFindings& f) { f.sinceActiveMs = kStillAfterMs; }), kStillWaitMs},
      {"a still screen, never a wait", with([](PollFindings& f) { f.sinceWaitMs.reset(); f.sinceActiveMs = 5000; }),
       kStillWaitMs},
      {"input", with([](PollFindings& f) { f.input = true; }), 0},
      {"input on a still screen", with([](PollFindings& f) { f.input = true; f.sinceActiveMs = 9000; }), 0},
      {"a frame presented", with([](PollFindings& f) { f.presented = true; }), 0},
      {"a recording with input left", with([](PollFindings& f) { f.sleepAllowed = false; }), 0},
      {"a frame due in 7 ms", with([](PollFindings& f) { f.msUntilPresent = 7; }), 7},
      {"a frame due in 7 ms, still", with([](PollFindings& f) { f.msUntilPresent = 7; f.sinceActiveMs = 900; }), 7},
      // The title reads the mouse and then the keyboard right after its last colour's pause.
      {"just after a pause", with([](PollFindings& f) { f.sinceWaitMs = 0.2; f.sinceActiveMs = 0.2; }), 0},
      {"just after a pause, a frame due",
       with([](PollFindings& f) { f.sinceWaitMs = 1; f.sinceActiveMs = 1; f.msUntilPresent = 10; }), 0},
      {"a refresh after a pause", with([](PollFindings& f) { f.sinceWaitMs = kAnimatingWithinMs; }), kIdleWaitMs},
  };
  for (const RestCase& c : cases) EXPECT_EQ(pollRestMs(c.found), c.restMs) << c.what;
}

TEST(WaitingInput, KeysTypedAheadKeepPollsAwakeWhileTheProgramReadsThem) {
  WaitingInput waiting;
  // Fourteen keys came during a bust; the program reads one each pass of a
  // loop that reads the mouse and then a key: no poll sleeps until the last is read.
  std::size_t keys = 14;
  while (keys > 0) {
    EXPECT_TRUE(waiting.pending(keys, false)) << keys;  // the mouse read
    EXPECT_TRUE(waiting.pending(keys, false)) << keys;  // the key read, which then takes one
    --keys;
  }
  EXPECT_FALSE(waiting.pending(0, false));
}

TEST(WaitingInput, InputTheProgramDoesNotTakeStopsKeepingPollsAwake) {
  WaitingInput waiting;
  // Keys wait while the program reads only the mouse (a button held down).
  for (int poll = 0; poll < kUnreadPollsBeforeRest; ++poll) EXPECT_TRUE(waiting.pending(3, false)) << poll;
  EXPECT_FALSE(waiting.pending(3, false));
  EXPECT_FALSE(waiting.pending(3, false));
  // A new key makes the waiting input new again.
  EXPECT_TRUE(waiting.pending(4, false));
  // An unread press counts as waiting input too, and is followed the same way.
  WaitingInput press;
  EXPECT_TRUE(press.pending(0, true));
  for (int poll = 1; poll < kUnreadPollsBeforeRest; ++poll) EXPECT_TRUE(press.pending(0, true)) << poll;
  EXPECT_FALSE(press.pending(0, true));
  EXPECT_FALSE(press.pending(0, false));
}

}  // namespace
}  // namespace brax
