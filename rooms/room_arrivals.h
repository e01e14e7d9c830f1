#pragma once
// What became of each machine that said hello, as the room's status tells
// it: in the room, refused (a seat it asked for is another machine's or
// beyond the room's count; such a machine stops at its welcome and leaves),
// or not answered yet. The opener answers a hello at once; the others learn
// the answer from the opener's welcome to that machine, which every machine
// of the room receives. A machine refused is never said to have left: it was
// never in, and the seats it named are still their owners'.

#include <map>
#include <set>
#include <string>
#include <vector>

namespace brax {

/// What of `seats` the room does not give `machine` ("" when each is its), as words:
/// "seat 2 is another machine's, seat 3 is beyond the room's 2 seats".
std::string seatsRefused(const std::vector<int>& seats, const std::map<int, std::string>& owners, int players,
                         const std::string& machine);

class RoomArrivals {
 public:
  /// A hello asking for these seats: whatever was answered before was for an earlier one.
  void asked(const std::string& machine, std::vector<int> seats);
  /// The answer to its hello (the seats' owners and the room's count after it): "" when it is
  /// in, else what the status says ("a machine asking for seat 2 could not join: seat 2 is
  /// another machine's"). A machine whose hello was not seen here is not judged.
  std::string answered(const std::string& machine, const std::map<int, std::string>& owners, int players);
  bool refused(const std::string& machine) const { return refused_.count(machine) != 0; }
  /// What the status says when `machine` (called `name`) leaves: "" for one refused.
  std::string leftWords(const std::string& machine, const std::string& name) const;

 private:
  std::map<std::string, std::vector<int>> seats_;  // each machine's last hello's
  std::set<std::string> in_;
  std::set<std::string> refused_;
};

}  // namespace brax
