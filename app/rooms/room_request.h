#pragma once
// What the command line asks of a room (--room-open, --room-join and the
// options that go with them), read and checked before anything runs. The
// broker may also come from the settings file's room-broker row, so whether
// one is known at all is checked once that file is read (roomBrokerProblem).

#include <string>
#include <vector>

#include "app/rooms/broker_address.h"

namespace brax {

struct RoomRequest {
  bool open = false;           // --room-open: a new room, this machine its opener
  std::string code;            // --room-join CODE|LINK: the room's code (read, without dashes)
  std::string linkBroker;      // the broker a joined page link names ("" when none)
  std::string broker;          // --room-broker URL as given, or the settings file's
  BrokerAddress brokerAddress; // read from `broker` (or an mqtt link broker) once it is known
  bool brokerKnown = false;
  std::vector<int> seats;      // --room-seats LIST: the seats this machine plays
  bool watching = false;       // --room-seats none: this machine plays no seat, it follows the game
  std::string user;            // --room-user NAME
  std::string passwordFile;    // --room-password-file FILE
  std::string caFile;          // --room-ca FILE
  std::string savePath;        // --room-save FILE
  int players = 0;             // the opener's: how many seats the room has (--players, default 2)

  /// Whether a room was asked for at all.
  bool wanted() const { return open || !code.empty(); }
};

/// The room's players when --players is not given.
constexpr int kDefaultRoomPlayers = 2;

/// Reads --room-seats' value ("1" or "1,3": seats 1 to 6, each once; "none",
/// or nothing at all, for a machine that follows the game without a seat)
/// into `room`. False with `why`.
bool parseRoomSeats(const std::string& text, RoomRequest& room, std::string& why);

/// Reads --room-join's value: a room code (dashes and case forgiven) or a
/// page's whole link, whose room= it takes and whose broker= it keeps in
/// `linkBroker`. False with `why`.
bool parseRoomJoin(const std::string& text, RoomRequest& room, std::string& why);

/// The room's broker, settled: --room-broker (already read), else an mqtt://
/// broker named by the joined link, else `settingsBroker` (the settings
/// file's room-broker, "" for none). Returns "" when one is known, else the
/// one line that says why not (a link's ws:// broker is for pages).
std::string settleRoomBroker(RoomRequest& room, const std::string& settingsBroker);

/// Checks the room's seats against the players and the computer's seats
/// (sorted seat numbers), filling in the defaults: the opener plays the
/// lowest seat the computer does not when --room-seats is not given; a
/// joiner must say which. Returns "" or the one line that says what is wrong.
std::string checkRoomSeats(RoomRequest& room, const std::vector<int>& computerSeats);

}  // namespace brax
