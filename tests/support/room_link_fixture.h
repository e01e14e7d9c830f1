#pragma once
// A room's link in memory for the session's tests, and a scripted machine
// on the other side of it: it writes messages as a real machine of the room
// would (its own session and counters, its dice secrets), so a test can play
// the opener against it, or a follower against a recorded opener.

#include <functional>
#include <string>
#include <vector>

#include "rooms/dice_rounds.h"
#include "rooms/room_link.h"
#include "rooms/room_message.h"

namespace brax::testing {

class MemoryLink : public RoomLink {
 public:
  bool publish(const std::string& payload) override {
    if (!up) return false;
    published.push_back(payload);
    return true;
  }
  std::vector<RoomMessage> take() override {
    if (onTake) onTake();
    std::vector<RoomMessage> out;
    out.swap(incoming);
    return out;
  }
  bool connected() const override { return up; }
  bool takeConnected() override {
    const bool first = !connectedOnce;
    connectedOnce = true;
    return first;
  }

  std::vector<std::string> published;  // what the session sent, in order
  std::vector<RoomMessage> incoming;   // what it takes at its next pump
  std::function<void()> onTake;        // called at every take, before the messages are handed over
  bool connectedOnce = false;
  bool up = true;                      // false: as a broker gone away (nothing is sent)
};

/// A machine of the room written by the test: messages as it would send them.
struct ScriptedMachine {
  std::string id;
  std::string code;
  DiceKey key{};
  std::string session = "sesameaa";
  std::uint64_t counter = 0;

  DecodedMessage fresh(RoomMessageType type) {
    DecodedMessage m;
    m.type = type;
    m.session = session;
    m.counter = ++counter;
    return m;
  }
  RoomMessage wrap(const DecodedMessage& m) const { return {id, writeRoomMessage(m)}; }
  RoomMessage hello(std::vector<int> seats, std::string name = "scripted") {
    DecodedMessage m = fresh(RoomMessageType::hello);
    m.seats = std::move(seats);
    m.name = std::move(name);
    m.commitment = commitmentTo(code, id, firstSecret(key, session));
    return wrap(m);
  }
  RoomMessage ask(std::vector<InputEdge> edges) {
    DecodedMessage m = fresh(RoomMessageType::ask);
    m.asked = std::move(edges);
    return wrap(m);
  }
  /// Its part of round `round`, whose first round was `firstRound` (its hello's secret).
  RoomMessage reveal(std::uint64_t round, std::uint64_t firstRound) {
    const auto secretOf = [&](std::uint64_t n) {
      return n == firstRound ? firstSecret(key, session) : roundSecret(key, n);
    };
    DecodedMessage m = fresh(RoomMessageType::reveal);
    m.round = round;
    m.secret = secretOf(round);
    m.commitment = commitmentTo(code, id, secretOf(round + 1));
    return wrap(m);
  }
};

/// The messages of `payloads` of one type, read.
inline std::vector<DecodedMessage> messagesOfType(const std::vector<std::string>& payloads, RoomMessageType type) {
  std::vector<DecodedMessage> found;
  for (const std::string& payload : payloads) {
    DecodedMessage m;
    if (readRoomMessage(payload, m) == MessageReading::read && m.type == type) found.push_back(m);
  }
  return found;
}

}  // namespace brax::testing
