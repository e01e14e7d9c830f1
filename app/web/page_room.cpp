#include "app/web/page_room.h"

#include <emscripten.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/pc.h"
#include "platform/poll_watch.h"
#include "rooms/room_codes.h"
#include "rooms/room_link.h"
#include "rooms/room_session.h"
#include "rooms/room_topics.h"
#include "rooms/sha256.h"
#include "rooms/system_random.h"

// Every function here calls Module.braxRoom, the object web/room.js puts on
// the module before the program starts when the page plays in a room.

EM_JS(int, braxRoomWanted, (), { return Module.braxRoom ? 1 : 0; });

// Resolves once the panel has the role (at once for a rejoin after a reload).
EM_ASYNC_JS(void, braxRoomWaitForRole, (), { Module.braxRoom.chosen = await Module.braxRoom.role(); });

// A field of the chosen role as text ("opener" is "1" or "0", "seats" is
// "1,3"): its length in UTF-8 bytes, then the text into a buffer of that
// length plus one.
EM_JS(int, braxRoomFieldLength, (const char* name), {
  Module.braxRoom.field = String(Module.braxRoom.chosen[UTF8ToString(name)] ?? "");
  return lengthBytesUTF8(Module.braxRoom.field);
});
EM_JS(void, braxRoomField, (char* out, int size), { stringToUTF8(Module.braxRoom.field, out, size); });

EM_JS(void, braxRoomIdentity, (const char* code, const char* grouped, const char* machineId, const char* diceKey), {
  Module.braxRoom.identity(UTF8ToString(code), UTF8ToString(grouped), UTF8ToString(machineId), UTF8ToString(diceKey));
});

EM_JS(void, braxRoomConnect, (const char* topic, const char* filter), {
  Module.braxRoom.connect(UTF8ToString(topic), UTF8ToString(filter));
});

EM_JS(int, braxRoomPublish, (const char* bytes, int size), {
  return Module.braxRoom.publish(HEAPU8.slice(bytes, bytes + size)) ? 1 : 0;
});

// The next message received: its payload's length (-1 when none waits) and,
// in sizes[0], its topic's length in UTF-8 bytes; braxRoomCopy then copies both.
EM_JS(int, braxRoomNext, (int* sizes), {
  const message = Module.braxRoom.take();
  Module.braxRoom.current = message;
  if (!message) return -1;
  HEAP32[sizes >> 2] = lengthBytesUTF8(message.topic);
  return message.payload.length;
});
EM_JS(void, braxRoomCopy, (char* topic, int topicSize, std::uint8_t* payload), {
  const message = Module.braxRoom.current;
  stringToUTF8(message.topic, topic, topicSize);
  HEAPU8.set(message.payload, payload);
  Module.braxRoom.current = null;
});

EM_JS(int, braxRoomConnected, (), { return Module.braxRoom.connected() ? 1 : 0; });
EM_JS(int, braxRoomTakeConnected, (), { return Module.braxRoom.takeConnected() ? 1 : 0; });

EM_JS(void, braxRoomStatus, (const char* line), { Module.braxRoom.status(UTF8ToString(line)); });
EM_JS(void, braxRoomStopped, (const char* line), { Module.braxRoom.stopped(UTF8ToString(line)); });

// Whether the page has asked for the room's game as a script (its Download
// button, the tests), which braxRoomGameScript then hands over.
EM_JS(int, braxRoomScriptAsked, (), { return Module.braxRoom.scriptAsked() ? 1 : 0; });
EM_JS(void, braxRoomGameScript, (const char* script), { Module.braxRoom.gameScript(UTF8ToString(script)); });

EM_JS(void, braxRoomDropped, (const char* text, const int* counts), {
  const at = counts >> 2;
  const names = ["malformed", "tooLong", "notYours", "outOfOrder", "replayed", "badReveal"];
  const byKind = {};
  names.forEach((name, i) => { byKind[name] = HEAP32[at + i]; });
  Module.braxRoom.droppedCounts(UTF8ToString(text), byKind);
});

namespace brax::web {

namespace {

std::string roleField(const char* name) {
  const int length = braxRoomFieldLength(name);
  std::vector<char> buffer(static_cast<std::size_t>(length) + 1);
  braxRoomField(buffer.data(), static_cast<int>(buffer.size()));
  return std::string(buffer.data(), static_cast<std::size_t>(length));
}

// The seats of "1,3" (each 1 to 6, once; "" for none) into `seats`; false when any is not a seat.
bool readSeats(const std::string& text, std::vector<int>& seats) {
  seats.clear();
  if (text.empty()) return true;
  std::size_t from = 0;
  while (from <= text.size()) {
    const std::size_t comma = std::min(text.find(',', from), text.size());
    const std::string item = text.substr(from, comma - from);
    if (item.size() != 1 || item[0] < '1' || item[0] > '6') return false;
    const int seat = item[0] - '0';
    for (const int seen : seats) {
      if (seen == seat) return false;
    }
    seats.push_back(seat);
    from = comma + 1;
  }
  return true;
}

// The room's link through the page's MQTT client: bytes in and out, the
// sender read from the topic (the room's code and a machine id, or nothing).
class PageRoomLink : public RoomLink {
 public:
  explicit PageRoomLink(std::string code) : code_(std::move(code)) {}

  bool publish(const std::string& payload) override {
    return braxRoomPublish(payload.data(), static_cast<int>(payload.size())) != 0;
  }

  std::vector<RoomMessage> take() override {
    std::vector<RoomMessage> messages;
    for (;;) {
      int sizes[1] = {0};
      const int length = braxRoomNext(sizes);
      if (length < 0) break;
      std::vector<char> topic(static_cast<std::size_t>(sizes[0]) + 1);
      std::string payload(static_cast<std::size_t>(length), '\0');
      braxRoomCopy(topic.data(), static_cast<int>(topic.size()), reinterpret_cast<std::uint8_t*>(payload.data()));
      messages.push_back({machineOfTopic(code_, std::string(topic.data(), static_cast<std::size_t>(sizes[0]))),
                          std::move(payload)});
    }
    return messages;
  }

  bool connected() const override { return braxRoomConnected() != 0; }
  bool takeConnected() override { return braxRoomTakeConnected() != 0; }

 private:
  std::string code_;
};

// After the session at every poll: the host replays without pacing while
// the session catches up with the room, the page hears of every message
// dropped, and gets the room's game as a script when it asks.
class PageRoomWatch : public PollWatcher {
 public:
  PageRoomWatch(WebHost& host, const RoomSession& session) : host_(host), session_(session) {}

  void afterPoll(const Pc& /*pc*/, double /*nowMs*/) override {
    const bool catchingUp = session_.catchingUp();
    if (catchingUp != catchingUp_) {
      catchingUp_ = catchingUp;
      host_.setCatchingUp(catchingUp);
    }
    const RoomDropCounts& dropped = session_.dropped();
    const std::array<int, 6> counts = {dropped.malformed, dropped.tooLong,  dropped.notYours,
                                       dropped.outOfOrder, dropped.replayed, dropped.badReveal};
    if (counts != shown_) {
      shown_ = counts;
      braxRoomDropped(dropped.text().c_str(), counts.data());
    }
    if (braxRoomScriptAsked() != 0) braxRoomGameScript(session_.gameScript().c_str());
  }

 private:
  WebHost& host_;
  const RoomSession& session_;
  bool catchingUp_ = false;
  std::array<int, 6> shown_{};
};

// What plays the room for the rest of the page's life.
struct PageRoom {
  PageRoom(WebHost& host, RoomRole role)
      : link(role.code),
        session(pc(), link, std::move(role), hooks()),
        watch(host, session),
        pageWatch(watch) {}

  static RoomSession::Hooks hooks() {
    RoomSession::Hooks made;
    made.status = [](const std::string& line) { braxRoomStatus(line.c_str()); };
    made.stopped = [](const std::string& line) { braxRoomStopped(line.c_str()); };
    return made;
  }

  PageRoomLink link;
  RoomSession session;
  PageRoomWatch watch;
  ScopedPollWatch pageWatch;  // after the session's own watch, which the session adds
};

std::unique_ptr<PageRoom> room;
std::optional<RoomRole> chosen;  // the panel's role, once read

// The role the panel chose, with this machine's identity made where the page has none yet.
std::optional<RoomRole> chosenRole(std::string& why) {
  RoomRole role;
  role.opener = roleField("opener") == "true";
  role.name = roleField("name");
  // A follower with no seat watches; the opener plays at least one.
  if (!readSeats(roleField("seats"), role.seats) || (role.opener && role.seats.empty())) {
    why = "the seats chosen (" + roleField("seats") + ") are not seats 1 to 6";
    return std::nullopt;
  }
  const std::string code = roleField("code");
  if (code.empty() && role.opener) {
    role.code = newRoomCode();
  } else if (std::optional<std::string> read = readRoomCode(code)) {
    role.code = *read;
  } else {
    why = "\"" + code + "\" is not a room's code";
    return std::nullopt;
  }
  role.machineId = roleField("machineId");
  if (role.machineId.empty()) role.machineId = newMachineId();
  if (std::optional<std::array<std::uint8_t, 32>> key = digestOfHex(roleField("diceKey"))) {
    role.diceKey = *key;
  } else {
    systemRandomBytes(role.diceKey.data(), role.diceKey.size());
  }
  if (role.opener) {
    role.players = std::atoi(roleField("players").c_str());
    if (role.players < 2 || role.players > 6) {
      why = "a room has 2 to 6 players";
      return std::nullopt;
    }
  }
  return role;
}

}  // namespace

bool pageWantsRoom() { return braxRoomWanted() != 0; }

bool awaitPageRoomRole() {
  braxRoomWaitForRole();
  std::string why;
  chosen = chosenRole(why);
  if (!chosen) {
    braxRoomStopped(("This room cannot be played: " + why + ". Leave it to play a game of your own.").c_str());
  }
  return chosen.has_value();
}

void startPageRoom(WebHost& host) {
  RoomRole& role = *chosen;
  braxRoomIdentity(role.code.c_str(), groupedRoomCode(role.code).c_str(), role.machineId.c_str(),
                   hexOf(role.diceKey).c_str());
  braxRoomConnect(roomTopicOf(role.code, role.machineId).c_str(), roomTopicFilter(role.code).c_str());
  room = std::make_unique<PageRoom>(host, role);
}

bool pageRoomCatchingUp() { return room && room->session.catchingUp(); }

}  // namespace brax::web
