/*
 * Parses the computer's seats from text into a SeatPlan and looks seats up in it. parseSeatPlan
 * splits the text at commas, checks each entry in turn against the levels and the seats already
 * read, names the seat, then sorts and checks the whole against the number of players. It works on
 * a local plan that replaces the caller's at the very end, so a failure leaves the caller's plan
 * as it was.
 */
#include "app/computer/seat_plan.h"

#include <algorithm>
#include <cctype>

#include "platform/printable.h"
#include "strategy/levels.h"

namespace brax {

namespace {

constexpr int kFirstSeat = 1;
constexpr int kLastSeat = 6;     // the game's six player records
constexpr std::size_t kNameLength = 8;  // the game's name field

std::string lowered(std::string_view text) {
  std::string out(text);
  // The cast to unsigned char is needed because tolower is undefined for negative values, which a
  // plain char can hold.
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

const strategy::LevelInfo* levelById(const std::string& id) {
  for (const strategy::LevelInfo& level : strategy::kLevels) {
    if (level.id == id) return &level;
  }
  return nullptr;
}

/// The seat name for the `repeat`-th seat of one level (0 for the first):
/// the level's name, then the same with B, C, ... in its last place when it
/// would not fit.
std::string seatName(std::string_view base, int repeat) {
  std::string name(base);
  if (repeat == 0) return name;
  // The second seat of a level has repeat 1 and gets 'B'. A base of eight letters such as ABCDEFGH
  // is first cut to seven, giving ABCDEFGB; a shorter base keeps all its letters. Six seats at
  // most means the letter goes no further than 'F'.
  const char letter = static_cast<char>('A' + repeat);
  if (name.size() >= kNameLength) name.resize(kNameLength - 1);
  return name + letter;
}

bool parseSeatNumber(std::string_view text, int& seat) {
  if (text.size() != 1 || text[0] < '0' || text[0] > '9') return false;
  seat = text[0] - '0';
  return true;
}

}  // namespace

const ComputerSeat* SeatPlan::byName(std::string_view name) const {
  for (const ComputerSeat& seat : seats) {
    if (seat.name == name) return &seat;
  }
  return nullptr;
}

const ComputerSeat* SeatPlan::bySeat(int number) const {
  for (const ComputerSeat& seat : seats) {
    if (seat.seat == number) return &seat;
  }
  return nullptr;
}

std::string levelList() {
  std::string list;
  for (const strategy::LevelInfo& level : strategy::kLevels) {
    if (!list.empty()) list += ", ";
    list += level.id;
  }
  return list;
}

bool parseSeatPlan(std::string_view text, int players, SeatPlan& plan, std::string& error) {
  SeatPlan read;
  read.players = players;
  std::size_t start = 0;
  // The test is <= so that an empty text, or the empty piece after a trailing comma, is still read
  // as an entry and rejected for its missing colon. A successful pass therefore leaves at least
  // one seat, which the call of back() below relies on.
  while (start <= text.size()) {
    const std::size_t end = std::min(text.find(',', start), text.size());
    const std::string_view entry = text.substr(start, end - start);
    start = end + 1;
    const std::size_t colon = entry.find(':');
    int seat = 0;
    if (colon == std::string_view::npos || !parseSeatNumber(entry.substr(0, colon), seat)) {
      error = "'" + printable(entry) + "' is not SEAT:LEVEL (a seat 1 to 6, a level: " + levelList() + ")";
      return false;
    }
    if (seat < kFirstSeat || seat > kLastSeat) {
      error = "seat " + std::to_string(seat) + " is not one of the game's seats 1 to 6";
      return false;
    }
    const std::string id = lowered(entry.substr(colon + 1));
    const strategy::LevelInfo* level = levelById(id);
    if (level == nullptr) {
      error = "'" + printable(entry.substr(colon + 1)) + "' is no level of the computer's (" + levelList() + ")";
      return false;
    }
    if (read.bySeat(seat) != nullptr) {
      error = "seat " + std::to_string(seat) + " is given twice";
      return false;
    }
    // Repeats are counted in the order of the text, before sorting: in "3:steady,2:steady" seat 3
    // gets the plain name and seat 2 the one with B.
    const auto repeat = std::count_if(read.seats.begin(), read.seats.end(),
                                      [&](const ComputerSeat& other) { return other.level == id; });
    read.seats.push_back({seat, id, seatName(level->seatName, static_cast<int>(repeat))});
  }
  std::sort(read.seats.begin(), read.seats.end(),
            [](const ComputerSeat& a, const ComputerSeat& b) { return a.seat < b.seat; });
  if (players > 0) {
    // Seats are distinct and start at 1, so too many of them also means one beyond the last
    // player. Testing the count first just picks the message that fits better.
    if (static_cast<int>(read.seats.size()) > players) {
      error = std::to_string(read.seats.size()) + " computer seats are more than the " + std::to_string(players) +
              " players";
      return false;
    }
    if (read.seats.back().seat > players) {
      error = "seat " + std::to_string(read.seats.back().seat) + " is beyond the " + std::to_string(players) +
              " players";
      return false;
    }
  }
  plan = std::move(read);
  return true;
}

}  // namespace brax
