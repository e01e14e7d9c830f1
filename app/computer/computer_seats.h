#pragma once
// The computer's seats at the machine: a poll watcher that reads the screen
// at every input poll, and when one of its seats is to act (and the screen
// has shown the effect of its last press for a moment) presses a key
// through Pc::deliver, the path of every host's input. So its input is
// ordinary input: a recorder records it and a replay gives it again without
// any computer at all.
//
// While the screen waits for one of its seats, the people's input is kept
// out (an input gate on the machine): their keys and clicks do not act for
// it, except Q and Esc, which open the QUIT dialog (or leave, at setup and in
// the playing order) for the people.

#include <functional>
#include <string>
#include <vector>

#include "app/computer/seat_player.h"
#include "app/screen_view/screen_view.h"
#include "platform/pc.h"
#include "platform/poll_watch.h"

namespace brax {

class ComputerSeats : public PollWatcher {
 public:
  /// The pause between two moves of a seat, in program time: long enough to
  /// follow, short enough not to bore.
  static constexpr double kDefaultPaceMs = 700;
  /// Letters of a name and the number of players go faster than moves.
  static constexpr double kTypingShare = 0.25;
  /// A press whose effect the screen has not shown after this long is taken
  /// as one that changed nothing visible (a throw that came out as the
  /// column was), so the seat goes on.
  static constexpr double kNoChangeMs = 2000;
  /// How soon a seat whose level is not ready yet looks again.
  static constexpr double kNotReadyMs = 250;

  using Listener = std::function<void(const std::string& line, double nowMs)>;

  /// Plays `player`'s seats on `machine`, whose input gate it holds for its life.
  ComputerSeats(Pc& machine, SeatPlayer player, double paceMs = kDefaultPaceMs);
  ~ComputerSeats() override;
  ComputerSeats(const ComputerSeats&) = delete;
  ComputerSeats& operator=(const ComputerSeats&) = delete;

  void afterPoll(const Pc& pc, double nowMs) override;
  /// A pause or a tone after its press (a throw's bust, a straight): the
  /// program is still busy with it, so the wait for its effect starts again.
  void beforeWait(const Pc& pc) override;

  /// The host's hurry key: the rest of the seat's current turn (or name, or
  /// throw) goes without pauses.
  void hurry() { hurriedFor_ = turnShown_; }
  /// Receives what a seat says of its choices, before the press that makes it.
  void addListener(Listener listener) { listeners_.push_back(std::move(listener)); }

  /// While inactive (a saved game being brought back, whose input holds the
  /// seats' moves) the seats only look on: no press, and no input kept out.
  void setActive(bool active) { active_ = active; }

  /// The gate's rule: whether an edge from the people reaches the machine.
  bool admits(const InputEdge& edge) const;

 private:
  void say(const std::string& line, double nowMs) const;

  Pc& machine_;
  SeatPlayer player_;
  double paceMs_;
  std::vector<Listener> listeners_;
  ScreenView lastView_;
  bool seen_ = false;
  double changedAtMs_ = 0;  // when the screen last looked different
  double pressedAtMs_ = 0;
  bool awaitingChange_ = false;  // pressed, and the screen has not changed since
  std::string turnShown_;   // which seat's turn (or name, or throw) the screen waits for; "" for the people's
  std::string hurriedFor_;  // the turn the hurry key was pressed in
  bool seatsScreen_ = false;
  std::string lastWaitSaid_;
  bool delivering_ = false;
  bool active_ = true;
  Pc::InputGate previousGate_;  // given back when the seats go
};

}  // namespace brax
