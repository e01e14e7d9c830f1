/*
 * Turns the room options into a checked RoomRequest, in stages that share that one struct. The two
 * parse functions each read one option's text into it; settleRoomBroker then picks one broker
 * address from up to three sources, and checkRoomSeats fills in default seats and compares them
 * with the computer's. The parsers fail with false and `why`, the later two with a non-empty line,
 * so an empty string there means success.
 */
#include "app/rooms/room_request.h"

#include <algorithm>
#include <optional>

#include "platform/printable.h"
#include "platform/whole_number.h"
#include "rooms/room_codes.h"

namespace brax {

namespace {

constexpr int kMostSeats = 6;

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

/// The value of `name=` among a link's parameters (after '#' or '?', split
/// at '&'), its %XX escapes decoded; nullopt when the link has none.
std::optional<std::string> linkParameter(const std::string& link, const std::string& name) {
  // A bare room code has neither mark, so it yields no parameter at all.
  const std::size_t start = link.find_first_of("#?");
  if (start == std::string::npos) return std::nullopt;
  std::size_t at = start + 1;
  while (at <= link.size()) {
    const std::size_t end = std::min(link.find_first_of("&#?", at), link.size());
    const std::string part = link.substr(at, end - at);
    if (part.rfind(name + "=", 0) == 0) {
      const std::string raw = part.substr(name.size() + 1);
      std::string decoded;
      for (std::size_t i = 0; i < raw.size(); ++i) {
        // An escape needs two hex digits after the '%': "%2F" gives 2 * 16 + 15 = 47, a '/'.
        // Anything less, such as a '%' at the end, is kept as it stands.
        const int high = i + 2 < raw.size() && raw[i] == '%' ? hexDigit(raw[i + 1]) : -1;
        const int low = high >= 0 ? hexDigit(raw[i + 2]) : -1;
        if (low >= 0) {
          decoded += static_cast<char>(high * 16 + low);
          i += 2;
        } else {
          decoded += raw[i];
        }
      }
      return decoded;
    }
    at = end + 1;
  }
  return std::nullopt;
}

}  // namespace

// Seats gather in `read` first, so a refused list leaves `room` unchanged.
bool parseRoomSeats(const std::string& text, RoomRequest& room, std::string& why) {
  if (text.empty() || text == "none") {
    room.seats.clear();
    room.watching = true;
    return true;
  }
  std::vector<int> read;
  std::size_t at = 0;
  // The bound is inclusive so that a trailing comma still hands its empty last piece to
  // wholeNumber; after a normal last piece `at` is one past the size and the loop ends.
  while (at <= text.size()) {
    const std::size_t comma = std::min(text.find(',', at), text.size());
    std::uint64_t seat = 0;
    if (!wholeNumber(std::string_view(text).substr(at, comma - at), 1, kMostSeats, seat, why)) {
      why += " (seats are 1 to 6, separated by commas: 1,3; or none)";
      return false;
    }
    if (std::find(read.begin(), read.end(), static_cast<int>(seat)) != read.end()) {
      why = "seat " + std::to_string(seat) + " is given twice";
      return false;
    }
    read.push_back(static_cast<int>(seat));
    at = comma + 1;
  }
  // Sorted, so "3,1" and "1,3" give the same request.
  std::sort(read.begin(), read.end());
  room.seats = read;
  room.watching = false;
  return true;
}

bool parseRoomJoin(const std::string& text, RoomRequest& room, std::string& why) {
  const std::optional<std::string> code = readRoomCode(text);
  if (!code) {
    // The refused text is cut to 80 characters and passed through printable, which keeps the
    // message to a bounded length.
    why = "'" + printable(std::string_view(text).substr(0, 80)) +
          "' is no room code (20 letters and digits, as xxxxx-xxxxx-xxxxx-xxxxx) nor a link with room=";
    return false;
  }
  room.code = *code;
  room.linkBroker = linkParameter(text, "broker").value_or("");
  return true;
}

// The first source present is tried first, and a bad --room-broker is an error at once, with no
// falling back to the others.
std::string settleRoomBroker(RoomRequest& room, const std::string& settingsBroker) {
  std::string why;
  if (!room.broker.empty()) {
    // Read when the option was parsed; read again here for the settled address.
    room.brokerKnown = parseBrokerAddress(room.broker, room.brokerAddress, why);
    return room.brokerKnown ? "" : "--room-broker: " + why;
  }
  if (!room.linkBroker.empty()) {
    room.brokerKnown = parseBrokerAddress(room.linkBroker, room.brokerAddress, why);
    if (room.brokerKnown) return "";
    // An unusable link broker is fatal only without a settings broker; otherwise control falls
    // through and the settings address replaces whatever this attempt left.
    if (settingsBroker.empty()) {
      return "the link's broker " + why + "; give the same broker's MQTT address with --room-broker";
    }
  }
  if (!settingsBroker.empty()) {
    room.brokerKnown = parseBrokerAddress(settingsBroker, room.brokerAddress, why);
    return room.brokerKnown ? "" : "the settings file's room-broker " + why;
  }
  return std::string(room.open ? "--room-open" : "--room-join") +
         " needs a broker: --room-broker mqtt://HOST:PORT, or room-broker in the settings file";
}

std::string checkRoomSeats(RoomRequest& room, const std::vector<int>& computerSeats) {
  if (!room.open && room.seats.empty() && !room.watching) {
    return "--room-join needs --room-seats (the seats you play here: 2, or 2,3; none to follow the game)";
  }
  const auto computers = [&](int seat) {
    return std::find(computerSeats.begin(), computerSeats.end(), seat) != computerSeats.end();
  };
  if (room.open) {
    if (room.players == 0) room.players = kDefaultRoomPlayers;
    if (room.seats.empty() && !room.watching) {
      // Stops at the first free seat: with 2 players and the computer in seat 1, the opener gets
      // seat 2. If the computer holds every seat, the list stays empty.
      for (int seat = 1; seat <= room.players && room.seats.empty(); ++seat) {
        if (!computers(seat)) room.seats.push_back(seat);
      }
    }
  }
  for (const int seat : room.seats) {
    // Only the opener's request is held to `players`, which is the opener's setting.
    if (room.open && seat > room.players) {
      return "--room-seats: seat " + std::to_string(seat) + " is beyond the room's " + std::to_string(room.players) +
             " players (--players)";
    }
    if (computers(seat)) return "--room-seats: seat " + std::to_string(seat) + " is the computer's (--computer)";
  }
  return "";
}

}  // namespace brax
