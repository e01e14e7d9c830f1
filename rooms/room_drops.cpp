/*
 * Sums the refusal counts and puts them into words; both functions name every kind, so a new
 * counter needs adding to each.
 */
#include "rooms/room_drops.h"

#include <utility>

namespace brax {

int RoomDropCounts::total() const { return malformed + tooLong + notYours + outOfOrder + replayed + badReveal; }

std::string RoomDropCounts::text() const {
  const std::pair<int, const char*> kinds[] = {
      {malformed, "malformed"}, {tooLong, "too long"},  {notYours, "not yours"},
      {outOfOrder, "out of order"}, {replayed, "replayed"}, {badReveal, "bad reveal"},
  };
  std::string line;
  for (const auto& [count, name] : kinds) {
    // Skipped before the comma is placed, so no separator stands alone.
    if (count == 0) continue;
    if (!line.empty()) line += ", ";
    line += std::to_string(count) + " " + name;
  }
  return line.empty() ? "none" : line;
}

}  // namespace brax
