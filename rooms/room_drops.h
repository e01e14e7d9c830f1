#pragma once
// What a room's machine has refused of what it received, by kind. Every
// message is outside input: one that fails a check is dropped and counted
// here, never applied. The window prints the counts when it leaves the room;
// the page shows them in its room panel.

#include <string>

namespace brax {

struct RoomDropCounts {
  int malformed = 0;   // not JSON, a field missing or of the wrong type, length or range, an unknown edge
  int tooLong = 0;     // over kMaxRoomMessageBytes
  int notYours = 0;    // input for a seat its sender does not own at that moment, or from no machine of the room
  int outOfOrder = 0;  // before its sender's hello, or a log batch past a gap
  int replayed = 0;    // a counter not above the last of its session, or a session already ended
  int badReveal = 0;   // a dice secret that does not match its commitment

  int total() const;
  /// "1 malformed, 2 not yours" (the kinds with a count, in this order), or "none".
  std::string text() const;
  bool operator==(const RoomDropCounts&) const = default;
};

}  // namespace brax
