// What a room sends: a two-player game played on the one machine of the
// process (tests/support/room_game.h), the opener at its own pace (a log
// batch with each poll's input, else every 50 ms) against a scripted machine
// that asks for its seat's input, reveals its dice and sends its
// fingerprints as a follower does. Prints the messages and payload bytes of
// each machine, per board turn and per second of program time.
//
//   room_traffic [POLLS]     (default 8000: past the playing order, a dozen turns or more)

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

#include "rooms/room_message.h"
#include "support/room_game.h"

int main(int argc, char** argv) {
  using namespace brax;
  using namespace brax::testing;
  OpenerPlay play;
  play.misbehave = false;
  play.batchEveryPoll = false;
  play.remoteChecks = true;
  play.endPoll = argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 8000;
  VirtualHost host;
  pc().reset();
  pc().mouse.setPresent(true);
  attachHost(host);
  const OpenerGame game = playOpenerGame(host, play);
  std::map<std::string, std::pair<int, std::size_t>> byType;  // messages, bytes
  std::size_t openerBytes = 0;
  for (const std::string& payload : game.published) {
    DecodedMessage m;
    if (readRoomMessage(payload, m) != MessageReading::read) continue;
    auto& [count, bytes] = byType[std::string(roomMessageTypeName(m.type))];
    ++count;
    bytes += payload.size();
    openerBytes += payload.size();
  }
  const double seconds = host.nowMs() / 1000.0;
  const int turns = game.turns > 0 ? game.turns : 1;
  std::printf("room traffic: %llu polls, %.1f s of program time, %d board turns\n",
              static_cast<unsigned long long>(play.endPoll), seconds, game.turns);
  std::printf("  opener: %zu messages, %zu payload bytes (%.0f a turn, %.0f a second)\n", game.published.size(),
              openerBytes, static_cast<double>(openerBytes) / turns, static_cast<double>(openerBytes) / seconds);
  for (const auto& [type, counted] : byType) {
    std::printf("    %-8s %6d messages %9zu bytes\n", type.c_str(), counted.first, counted.second);
  }
  std::printf("  the other machine: %zu messages, %zu payload bytes (%.0f a turn)\n", game.remoteMessages,
              game.remoteBytes, static_cast<double>(game.remoteBytes) / turns);
  // An MQTT PUBLISH at QoS 1 adds its fixed header (2 or 3 bytes), the topic
  // brax/1/CODE/m/ID with its length (44 bytes) and a packet id (2); its PUBACK is 4.
  const std::size_t messages = game.published.size() + game.remoteMessages;
  const std::size_t framing = messages * (3 + 44 + 2 + 4);
  std::printf("  both, with MQTT's framing to the broker: %zu bytes (%.0f a turn); the broker sends each on to "
              "every machine in the room\n",
              openerBytes + game.remoteBytes + framing,
              static_cast<double>(openerBytes + game.remoteBytes + framing) / turns);
  return 0;
}
