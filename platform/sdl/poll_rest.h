#pragma once
// How long one input poll of the window may sleep. A program that polls in a
// loop waiting for input is slowed to a few wake-ups a second by these
// sleeps; a poll that has something to do, or that belongs to a program
// moving something on the screen, does not sleep at all. No SDL here, so the
// rule is tested on its own.

#include <cstddef>
#include <optional>

namespace brax {

/// The longest the host sleeps without looking at events and signals, so
/// that a close or Ctrl+C is noticed promptly even while nothing happens.
constexpr int kIdleWaitMs = 50;
/// After this long with no input and nothing new shown, the screen is still
/// (as the page counts it) and a poll that finds nothing sleeps longer.
constexpr double kStillAfterMs = 500;
/// How long a poll of a still window sleeps at most: keys, the mouse, a
/// close and signals all end the sleep at once, so only the idle wake-ups
/// (and their CPU) become fewer.
constexpr int kStillWaitMs = 1000;
/// A poll this soon after a pause or a tone wait ended belongs to a program
/// that is animating: the title looks at the mouse and then the keyboard
/// between two colour cycles, and a sleep in either would hold one colour
/// longer than the others. One refresh: a program that goes on polling after
/// that is waiting for input, and its polls sleep again.
constexpr double kAnimatingWithinMs = 1000.0 / 60.0;

/// A poll with input waiting for the program does not sleep, but a program
/// that goes on polling without taking it (reading only the mouse while keys
/// wait) is not kept spinning: after this many polls that find the waiting
/// input unchanged, they sleep as if nothing waited. A program reading keys
/// changes the buffer every pass or two.
constexpr int kUnreadPollsBeforeRest = 4;

/// Follows the input waiting in the devices from poll to poll: whether the
/// program is still to be given the time to take it.
class WaitingInput {
 public:
  /// What a poll finds waiting: keys in the keyboard buffer, and whether a
  /// press has not yet been read. True while input waits and the program has
  /// not let kUnreadPollsBeforeRest polls pass without it changing.
  bool pending(std::size_t keysWaiting, bool pressUnread);

 private:
  std::size_t keys_ = 0;
  bool pressUnread_ = false;
  int pollsUnchanged_ = 0;
};

/// What one poll found, for the decision whether it may sleep.
struct PollFindings {
  /// The poll took input from the window, or input already taken waits for
  /// the program (a key in the keyboard buffer, a press not yet read).
  bool input = false;
  /// The poll presented a new frame.
  bool presented = false;
  /// Polls may sleep at all (not while a recording still has input to give).
  bool sleepAllowed = true;
  /// Real milliseconds since the program last let time pass (a pause or a
  /// tone wait ended); none when it never did.
  std::optional<double> sinceWaitMs;
  /// Real milliseconds since the last input, present or wait.
  double sinceActiveMs = 0;
  /// When a frame waits to be presented: milliseconds until it may be.
  std::optional<int> msUntilPresent;
};

/// Milliseconds the poll may sleep in the window's event wait (0: not at all).
/// Input or a close ends any sleep at once.
int pollRestMs(const PollFindings& found);

}  // namespace brax
