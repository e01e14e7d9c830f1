/*
 * Turns each input poll into a step of program time; startPoll compares the waiting keys with the
 * count the previous endPoll stored.
 */
#include "platform/poll_clock.h"

#include "platform/keyboard.h"

namespace brax {

void PollClock::delivered() {
  delivered_ = true;
  quietPolls_ = 0;
}

double PollClock::startPoll(const Keyboard& keyboard) {
  const bool keysWaiting = !keyboard.empty();
  // After the poll that takes up a delivery, nine more with its key unread return 0; the tenth is
  // quiet.
  if (keysWaiting && !delivered_ && keyboard.size() == keysAtLastPoll_) {
    ++staleKeyPolls_;
  } else {
    staleKeyPolls_ = 0;
  }
  const bool somethingNew = delivered_ || (keysWaiting && staleKeyPolls_ < kStaleKeyPolls);
  delivered_ = false;
  if (somethingNew) {
    quietPolls_ = 0;
    return 0.0;
  }
  ++quietPolls_;
  return kQuietPollMs;
}

void PollClock::endPoll(const Keyboard& keyboard) { keysAtLastPoll_ = keyboard.size(); }

}  // namespace brax
