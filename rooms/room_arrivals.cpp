/*
 * Follows each hello from its question to its answer and words the result for the status. asked()
 * stores the seats, answered() judges them through seatsRefused() and files the machine as in or
 * refused, and leftWords() picks the farewell from that record.
 */
#include "rooms/room_arrivals.h"

namespace brax {

namespace {

/// "seat 2", "seats 2, 3".
std::string seatWords(const std::vector<int>& seats) {
  std::string words = seats.size() == 1 ? "seat " : "seats ";
  for (std::size_t i = 0; i < seats.size(); ++i) words += (i == 0 ? "" : ", ") + std::to_string(seats[i]);
  return words;
}

}  // namespace

std::string seatsRefused(const std::vector<int>& seats, const std::map<int, std::string>& owners, int players,
                         const std::string& machine) {
  std::string refused;
  for (int seat : seats) {
    const auto owner = owners.find(seat);
    // Ownership is looked at before the count, so a seat the machine owns passes even beyond
    // players.
    if (owner != owners.end() && owner->second == machine) continue;
    refused += (refused.empty() ? "" : ", ") + std::string("seat ") + std::to_string(seat) +
               (seat > players ? " is beyond the room's " + std::to_string(players) + " seats" : " is another machine's");
  }
  return refused;
}

void RoomArrivals::asked(const std::string& machine, std::vector<int> seats) {
  seats_[machine] = std::move(seats);
  // in_ keeps its entry: a machine already in that says hello again still leaves under its name
  // until answered otherwise.
  refused_.erase(machine);
}

std::string RoomArrivals::answered(const std::string& machine, const std::map<int, std::string>& owners, int players) {
  const auto seats = seats_.find(machine);
  if (seats == seats_.end()) return "";
  const std::string why = seatsRefused(seats->second, owners, players, machine);
  if (why.empty()) {
    in_.insert(machine);
    return "";
  }
  // A second hello can be refused after a first was accepted, so the earlier entry goes.
  in_.erase(machine);
  refused_.insert(machine);
  return "a machine asking for " + seatWords(seats->second) + " could not join: " + why;
}

std::string RoomArrivals::leftWords(const std::string& machine, const std::string& name) const {
  if (refused(machine)) return "";
  const auto seats = seats_.find(machine);
  // Asked, never seen answered: its name may be only the seats it asked for, not yet its own.
  if (seats != seats_.end() && !seats->second.empty() && in_.count(machine) == 0) {
    return "a machine asking for " + seatWords(seats->second) + " left";
  }
  return name + " left";
}

}  // namespace brax
