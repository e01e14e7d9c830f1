#pragma once
// Which seats the computer plays and at which level, as a person asks for
// them (`--computer 2:steady,3:perfect`, the settings file's `computer`
// row, the page's control), checked before anything runs.

#include <string>
#include <string_view>
#include <vector>

namespace brax {

/// One seat the computer plays. `seat` is the player's number at setup
/// (the "NAME OF PLAYER n" prompt), 1..6.
struct ComputerSeat {
  int seat = 0;
  std::string level;  // a level's id (strategy/levels.h)
  std::string name;   // the name it enters: the level's seat name, with a letter added when a level plays twice
  bool operator==(const ComputerSeat&) const = default;
};

struct SeatPlan {
  std::vector<ComputerSeat> seats;  // by seat number
  /// The number of players the computer types at setup; 0: a person types it.
  int players = 0;

  bool empty() const { return seats.empty(); }
  /// The computer seat with this name, or null.
  const ComputerSeat* byName(std::string_view name) const;
  const ComputerSeat* bySeat(int seat) const;
  /// Every seat of the game is the computer's: it also goes on past the
  /// title and the playing order's pauses, so the game plays by itself.
  bool playsAlone() const { return players > 0 && static_cast<int>(seats.size()) == players; }
};

/// Reads `SEAT:LEVEL[,SEAT:LEVEL...]` (levels by id, any case) with `players`
/// (0, or 2..6 when the number of players is given). False with `error` set
/// for an unknown level, a seat outside 1 to 6 or given twice, a seat above
/// the number of players, or more computer seats than players.
bool parseSeatPlan(std::string_view text, int players, SeatPlan& plan, std::string& error);

/// The level ids a person may name, for messages and the usage text: "gentle, bold, steady, perfect" (weakest first).
std::string levelList();

}  // namespace brax
