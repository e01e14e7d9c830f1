#include "platform/sdl/poll_rest.h"

namespace brax {

bool WaitingInput::pending(std::size_t keysWaiting, bool pressUnread) {
  if (keysWaiting != keys_ || pressUnread != pressUnread_) {
    keys_ = keysWaiting;
    pressUnread_ = pressUnread;
    pollsUnchanged_ = 0;
  } else if (pollsUnchanged_ < kUnreadPollsBeforeRest) {
    ++pollsUnchanged_;
  }
  return (keysWaiting > 0 || pressUnread) && pollsUnchanged_ < kUnreadPollsBeforeRest;
}

int pollRestMs(const PollFindings& found) {
  if (found.input || found.presented || !found.sleepAllowed) return 0;
  if (found.sinceWaitMs && *found.sinceWaitMs < kAnimatingWithinMs) return 0;
  // A frame waits: sleep only until the refresh at which it may be shown.
  if (found.msUntilPresent) return *found.msUntilPresent;
  return found.sinceActiveMs >= kStillAfterMs ? kStillWaitMs : kIdleWaitMs;
}

}  // namespace brax
