#pragma once
// One machine's part in a live room: the same game on every machine, fed the
// same input edges at the same input poll, with dice that no machine can
// know before every member has revealed its part.
//
// The opener sequences: its own edges (and its computer seats') and the
// others' asks are checked against who may act on its screen now, given at
// its next poll, and published in numbered log batches (at once when there
// are edges, else every kLogEveryMs, and always before a wait for dice). A
// follower's game is held at each poll until the log covers it, then gets
// the logged edges of that poll; its own edges go to the opener as asks when
// this machine may act, and are dropped otherwise. Dice are commit-reveal
// rounds (dice_rounds.h); every 256th poll each machine publishes its
// fingerprint and stops on a difference. A machine that (re)joins gets the
// whole log and the finished rounds and replays them to the present.
//
// The session installs itself as the machine's random supplier and input
// gate (wrapping any gate already set, e.g. the computer seats'), and as a
// poll watcher; it takes them off when it goes. Make it after the computer
// seats and destroy it before them.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/poll_watch.h"
#include "platform/random_source.h"
#include "rooms/room_drops.h"
#include "rooms/room_link.h"

namespace brax {

class Pc;

struct RoomRole {
  bool opener = false;
  std::string code, machineId, name;  // name: shown to the others ("Ann's laptop"), may be empty
  std::array<std::uint8_t, 32> diceKey{};
  std::vector<int> seats;  // the seats this machine plays (1..6)
  int players = 0;         // the opener's: how many seats the room has
};

struct RoomTiming {
  /// A log batch at least this often while the opener's game runs (program time).
  double logEveryMs = 50;
  /// A member that has not revealed its part this long after the opener
  /// asked for the round is logged out of the dice from that round.
  double revealTimeoutMs = 30000;
  /// The steps of a wait through the host while the network is pumped.
  double waitStepMs = 2;
  /// A follower that has had no welcome this long after its hello says hello again.
  double helloAgainMs = 2000;
};

class RoomSession : public PollWatcher, public RandomSupplier {
 public:
  struct Hooks {
    std::function<void(const std::string& status)> status;  // a line for the title bar / the room panel
    /// The room is over; the game must stop. One line: "brax: room CODE: this game and NAME's went
    /// different ways at poll P" (the window adds "; saved in FILE"), or "...: stopped by NAME: WHY".
    /// The hook may end the program (throw ProgramEnded); when it returns, the game is held
    /// where it is, the host kept alive, and never plays on.
    std::function<void(const std::string& line)> stopped;
  };

  /// Installs its gate, supplier and poll watch on `machine`.
  RoomSession(Pc& machine, RoomLink& link, RoomRole role, Hooks hooks, RoomTiming timing = {});
  ~RoomSession() override;  // takes them off
  RoomSession(const RoomSession&) = delete;
  RoomSession& operator=(const RoomSession&) = delete;

  void afterPoll(const Pc& pc, double nowMs) override;
  double nextUnit() override;
  const RoomDropCounts& dropped() const;
  /// The room's game so far as a script (inputs, dice values, checks, each tied to its poll).
  std::string gameScript() const;
  /// Replaying the log to the present (after a join or rejoin, or when this machine has fallen
  /// behind the log by more than a second's polls): a host may skip its pacing meanwhile.
  bool catchingUp() const;
  /// Pumps the link once (messages in, batches out); the window/page call it while the game waits
  /// elsewhere (a pause, a tone). It never waits itself, so a host may call it from inside its
  /// waits, the session's own included.
  void pump(double nowMs);
  /// The room is over (a divergence, or the opener stopped it): the game must not go on.
  bool stopped() const;
  /// The status line as last given to the hook.
  std::string status() const;
  /// Leaves the room: publishes `gone` (and `stop` when this is the opener).
  void leave();

 private:
  class Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace brax
