#pragma once
// The virtual clock's rule at an input poll, shared by every host that runs
// the program on program time alone (the script host, and the random-play
// and fuzzing host that writes scripts for it). Because both use this one
// rule, a run recorded by one replays poll for poll in the other.
//
// A poll finds something new when input was delivered since the poll before
// it, or when keys wait in the buffer that have not yet waited there, unread,
// for kStaleKeyPolls polls. Program time stands still at a poll that finds
// something new and moves on by kQuietPollMs at one that does not. The
// program is settled once kSettlePolls polls in a row found nothing new.

#include <cstddef>

namespace brax {

class Keyboard;

class PollClock {
 public:
  /// Polls in a row that find nothing new before the program counts as settled:
  /// enough for the game's poll loops to have handled what came before.
  static constexpr int kSettlePolls = 10;
  /// Polls in a row that see the same keys waiting, unread, before they stop
  /// counting as something new. A program that polls only the mouse (a wait
  /// for a button release) never reads them; without this the clock would
  /// stop and a script could never go on.
  static constexpr int kStaleKeyPolls = 10;
  /// Program time a poll that finds nothing new lets pass: the smallest step
  /// of the clock, so that a poll loop's timing is counted in polls.
  static constexpr double kQuietPollMs = 1.0;

  /// Input went into the devices: the next poll finds something new, and the
  /// program is not settled until kSettlePolls quiet polls after it.
  void delivered();
  /// At the start of a poll: how far program time moves on at it (0 when it
  /// finds something new, kQuietPollMs when not), counting the quiet polls.
  double startPoll(const Keyboard& keyboard);
  /// At the end of a poll, after any input given at it: the keys now waiting.
  void endPoll(const Keyboard& keyboard);
  bool settled() const { return quietPolls_ >= kSettlePolls; }

 private:
  bool delivered_ = false;          // input delivered since the latest poll
  int quietPolls_ = 0;              // polls in a row that found nothing new
  std::size_t keysAtLastPoll_ = 0;  // keys waiting at the end of the latest poll
  int staleKeyPolls_ = 0;           // polls in a row that saw those keys unread
};

}  // namespace brax
