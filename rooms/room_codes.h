#pragma once
// The room's names: its code (what people pass on to join), each machine's
// id, and the session a machine starts at every connect. All are letters
// and digits of one alphabet without the look-alikes l, o, 0 and 1, drawn
// from the system's cryptographic generator, so a code cannot be guessed.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace brax {

/// The characters of codes, ids and sessions: 32 of them, 5 bits each.
constexpr std::string_view kRoomAlphabet = "abcdefghijkmnpqrstuvwxyz23456789";
/// A room code: 20 characters, 100 bits, far beyond guessing through a broker.
constexpr std::size_t kRoomCodeLength = 20;
/// A machine id: 12 characters, one per machine per room.
constexpr std::size_t kMachineIdLength = 12;
/// A session: 8 characters, new at each connect.
constexpr std::size_t kSessionLength = 8;

std::string newRoomCode();
std::string newMachineId();
std::string newSessionId();

/// Whether `text` is `length` characters of kRoomAlphabet (lower case only).
bool isRoomWord(std::string_view text, std::size_t length);

/// The room code written in `text`: the code itself, with or without its
/// dashes, in either case, blanks around it forgiven; or a link holding
/// `room=CODE` (up to the next & or the end). Nothing when it is not one.
std::optional<std::string> readRoomCode(std::string_view text);

/// The code as people read it: four groups of five, "abcde-fghij-kmnpq-rstuv".
std::string groupedRoomCode(std::string_view code);

}  // namespace brax
