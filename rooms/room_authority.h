#pragma once
// Who may press what in a room, from what the screen shows (app/screen_view)
// and who owns which seat. The opener checks every edge against it before
// the edge goes into the log; a follower checks its own before it asks.
//
//   name prompt of player k, playing-order throw of k, board in k's turn:  seat k's owner
//     (the board's turn line and the playing order name a player; the first
//     playing order, which writes the names in the order of setup, says
//     which seat that is)
//   Q or Esc on the board: any machine with a seat; the QUIT dialog is then that machine's
//   title (once every seat has an owner), the count of players (the room's count only),
//     "Play again?", every other screen: the opener
//   a button let go: anyone's (never held down into another's turn)

#include <map>
#include <set>
#include <string>

#include "app/screen_view/screen_view.h"
#include "platform/input_edge.h"

namespace brax {

class RoomAuthority {
 public:
  void setOpener(std::string machine) { opener_ = std::move(machine); }
  const std::string& opener() const { return opener_; }
  void setPlayers(int players) { players_ = players; }
  int players() const { return players_; }
  void setOwner(int seat, std::string machine) { owners_[seat] = std::move(machine); }
  void releaseSeatsOf(const std::string& machine);
  const std::map<int, std::string>& owners() const { return owners_; }
  bool ownsASeat(const std::string& machine) const;
  /// Every seat 1..players has an owner.
  bool everySeatOwned() const;

  /// Notes what the screen shows that later screens do not: the seats' names, from the first playing order.
  void observe(const ScreenView& view);
  /// Whether `machine` may give `edge` to the screen `view` shows.
  bool mayAct(const std::string& machine, const InputEdge& edge, const ScreenView& view) const;
  /// Notes an edge given: a Q or Esc on the board makes its machine the QUIT dialog's.
  void given(const std::string& machine, const InputEdge& edge, const ScreenView& view);
  /// The machine the screen waits for ("" when it is a seat nobody owns yet), and the seat (0: none).
  std::string awaited(const ScreenView& view, int& seat) const;

 private:
  /// The seats whose typed name is `name` (names compared as the board shows them).
  std::set<int> seatsNamed(const std::string& name) const;
  bool ownsSeatNamed(const std::string& machine, const std::string& name) const;

  std::string opener_;
  int players_ = 0;
  std::map<int, std::string> owners_;
  std::map<int, std::string> names_;  // seat -> name, as the first playing order wrote it
  bool firstOrderPassed_ = false;     // later playing orders list the names in another order
  std::string quitAsker_;
};

}  // namespace brax
