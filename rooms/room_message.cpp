/*
 * Turns the JSON payloads of the room's messages into DecodedMessage values and back, refusing
 * input that breaks a bound. Reading goes from the size check through readJson, the type word, the
 * session and counter and the key check to readBody, which picks the reader for the type. Writing
 * mirrors it: writeRoomMessage puts down the common fields and writeBody adds those of the type.
 * The two directions share the table of type words and must agree on keys and shapes, so a new
 * field has to go into keysOf, its body reader and writeBody together. Input edges pass through
 * the script language's own parser and writer.
 */
#include "rooms/room_message.h"

#include <algorithm>
#include <cstdio>

#include "platform/script_language/script_reader.h"
#include "platform/script_language/script_writer.h"
#include "rooms/room_codes.h"
#include "rooms/room_json.h"

namespace brax {

namespace {

/// The longest edge line: `move 639 349` and the longest key names fit easily.
constexpr std::size_t kMaxEdgeLineBytes = 32;
/// Most edges in one log batch (a chunk of the log for a rejoining machine).
constexpr std::size_t kMaxLogEdges = 1024;
// Only the reader applies these bounds. The writer puts down whatever it is given, so the builder
// of a log has to split it before it reaches them.
constexpr std::size_t kMaxLogChanges = 64;
constexpr std::size_t kMaxRoundsInMessage = 256;

// Used in both directions: roomMessageTypeName looks up the word, readRoomMessage the type. A new
// type needs its entry here, or its word is refused on reading.
constexpr std::pair<RoomMessageType, std::string_view> kTypeNames[] = {
    {RoomMessageType::hello, "hello"}, {RoomMessageType::welcome, "welcome"}, {RoomMessageType::log, "log"},
    {RoomMessageType::ask, "ask"},     {RoomMessageType::reveal, "reveal"},
    {RoomMessageType::check, "check"},   {RoomMessageType::stop, "stop"},       {RoomMessageType::gone, "gone"},
};

/// The keys each type may have beside t, s and k.
std::vector<std::string_view> keysOf(RoomMessageType type) {
  // This list only permits keys; whether one is required is decided by the body readers. For
  // example a log's `to` may be missing, while its `x`, `d` and `r` may not.
  switch (type) {
    case RoomMessageType::hello: return {"seats", "name", "c"};
    case RoomMessageType::welcome: return {"to", "players", "seats", "opener", "known", "names", "q"};
    case RoomMessageType::log: return {"q", "p", "x", "d", "r", "to"};
    case RoomMessageType::ask: return {"e"};
    case RoomMessageType::reveal: return {"n", "x", "c"};
    case RoomMessageType::check: return {"p", "f"};
    case RoomMessageType::stop: return {"why"};
    case RoomMessageType::gone: return {};
  }
  return {};
}

// Finds keys that don't belong but not keys that are missing; those show up as null when the field
// itself is read.
bool onlyKeys(const JsonValue& object, const std::vector<std::string_view>& keys) {
  for (const auto& member : object.members) {
    if (std::find(keys.begin(), keys.end(), member.key) == keys.end()) return false;
  }
  return true;
}

// A missing member arrives as null and counts as a refusal, so callers can pass the result of
// member() straight in. The sign is tested before the cast because -1 would otherwise become a
// huge unsigned number. Both bounds are inclusive, and `out` is written only on success.
bool number(const JsonValue* value, std::uint64_t lowest, std::uint64_t highest, std::uint64_t& out) {
  if (value == nullptr || !value->isNumber() || value->number < 0) return false;
  const auto n = static_cast<std::uint64_t>(value->number);
  if (n < lowest || n > highest) return false;
  out = n;
  return true;
}

bool machineId(const JsonValue* value, std::string& out) {
  if (value == nullptr || !value->isString() || !isRoomWord(value->text, kMachineIdLength)) return false;
  out = value->text;
  return true;
}

// digestOfHex decides whether the text is a digest; its empty result becomes a refusal here, with
// `out` left as it was.
bool digest(const JsonValue* value, Digest& out) {
  if (value == nullptr || !value->isString()) return false;
  const std::optional<Digest> d = digestOfHex(value->text);
  if (!d) return false;
  out = *d;
  return true;
}

/// Text shown to people: no control characters, at most `maxBytes`.
bool shownText(const JsonValue* value, std::size_t maxBytes, std::string& out) {
  // The length counts bytes, not letters: a name of 40 bytes holds only 20 letters of two bytes
  // each. An empty text passes.
  if (value == nullptr || !value->isString() || value->text.size() > maxBytes) return false;
  for (char c : value->text) {
    // Without the cast, bytes from 0x80 up would be negative where char is signed, and the test
    // below would refuse every non-ASCII letter.
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7f) return false;
  }
  out = value->text;
  return true;
}

bool edge(const JsonValue& value, InputEdge& out) {
  if (!value.isString()) return false;
  const std::optional<InputEdge> read = readEdgeLine(value.text);
  if (!read) return false;
  out = *read;
  return true;
}

// An empty seat list is accepted. `m` must come in fresh, since seats are appended to it and
// compared with those already there.
bool readHello(const JsonValue& object, DecodedMessage& m) {
  const JsonValue* seats = object.member("seats");
  if (seats == nullptr || !seats->isArray() || seats->items.size() > static_cast<std::size_t>(kMaxRoomSeats)) {
    return false;
  }
  for (const JsonValue& seat : seats->items) {
    std::uint64_t n = 0;
    if (!number(&seat, 1, kMaxRoomSeats, n)) return false;
    // A seat may be claimed once per hello: [1,3] passes, [2,2] does not.
    if (std::find(m.seats.begin(), m.seats.end(), static_cast<int>(n)) != m.seats.end()) return false;
    m.seats.push_back(static_cast<int>(n));
  }
  return shownText(object.member("name"), kMaxRoomNameBytes, m.name) && digest(object.member("c"), m.commitment);
}

// Fills the message piece by piece and may stop halfway. That does no harm because readRoomMessage
// hands the message on only after the whole body was read.
bool readWelcome(const JsonValue& object, DecodedMessage& m) {
  std::uint64_t players = 0;
  if (!machineId(object.member("to"), m.to) || !machineId(object.member("opener"), m.opener) ||
      !number(object.member("players"), 0, kMaxRoomSeats, players)) {
    return false;
  }
  m.players = static_cast<int>(players);
  const JsonValue* seats = object.member("seats");
  if (seats == nullptr || !seats->isObject()) return false;
  for (const auto& [key, owner] : seats->members) {
    // Seat keys are single digits, so this test and the subtraction below hold only while
    // kMaxRoomSeats is at most 9. With 6 seats, "3" gives seat 3, while "0", "7" and "10" are
    // refused. The same machine may own several seats.
    if (key.size() != 1 || key[0] < '1' || key[0] > '0' + kMaxRoomSeats) return false;
    std::string id;
    if (!machineId(&owner, id)) return false;
    m.seatOwners[key[0] - '0'] = id;
  }
  const JsonValue* known = object.member("known");
  if (known == nullptr || !known->isObject() || known->members.size() > kMaxRoomMachines) return false;
  for (const auto& [id, value] : known->members) {
    // Each entry is exactly the pair [session, counter].
    if (!isRoomWord(id, kMachineIdLength) || !value.isArray() || value.items.size() != 2) return false;
    DecodedMessage::KnownSession session;
    const JsonValue& text = value.items[0];
    if (!text.isString() || !isRoomWord(text.text, kSessionLength)) return false;
    session.session = text.text;
    // 0 is allowed here although a message's own counter starts at 1, so a last counter of 0 lies
    // below that of any message with a session.
    if (!number(&value.items[1], 0, kMaxJsonNumber, session.lastCounter)) return false;
    m.knownSessions[id] = session;
  }
  const JsonValue* names = object.member("names");
  if (names == nullptr || !names->isObject() || names->members.size() > kMaxRoomMachines) return false;
  for (const auto& [id, name] : names->members) {
    // m.names[id] creates the entry before the text is checked; if the text is refused, the entry
    // goes away with the whole message.
    if (!isRoomWord(id, kMachineIdLength) || !shownText(&name, kMaxRoomNameBytes, m.names[id])) return false;
  }
  // A welcome's q may be 0, while the q of a log starts at 1.
  return number(object.member("q"), 0, kMaxJsonNumber, m.sequence);
}

// Reads either of two forms, told apart by the presence of `out`: leaving the dice, or joining
// them with a commitment and the session of its hello.
bool readChange(const JsonValue& value, DiceMembershipChange& change) {
  if (!value.isObject()) return false;
  if (!machineId(value.member("m"), change.machine) ||
      !number(value.member("from"), 1, kMaxRoomRound, change.fromRound)) {
    return false;
  }
  if (const JsonValue* out = value.member("out")) {
    // `out` must be true: false is refused rather than taken as a join. A leaving change that also
    // carries `c` or `s` is refused too.
    if (!out->isBool() || !out->boolean || !onlyKeys(value, {"m", "from", "out"})) return false;
    change.out = true;
    return true;
  }
  const JsonValue* session = value.member("s");
  if (session == nullptr || !session->isString() || !isRoomWord(session->text, kSessionLength)) return false;
  change.helloSession = session->text;
  return onlyKeys(value, {"m", "from", "c", "s"}) && digest(value.member("c"), change.commitment);
}

bool readFinishedRounds(const JsonValue& object, DecodedMessage& m);

bool readLog(const JsonValue& object, DecodedMessage& m) {
  // p has to be read before the edges, because it is the upper bound of their polls.
  if (!number(object.member("q"), 1, kMaxJsonNumber, m.sequence) ||
      !number(object.member("p"), 0, kMaxRoomPoll, m.poll)) {
    return false;
  }
  // Without `to`, m.to stays empty, which marks a log for no single machine. A `to` that is
  // present but no machine id refuses the message.
  if (object.member("to") != nullptr && !machineId(object.member("to"), m.to)) return false;
  const JsonValue* edges = object.member("x");
  const JsonValue* changes = object.member("d");
  // Both arrays must be there even when they hold nothing; writeBody puts them down empty for that
  // reason.
  if (edges == nullptr || !edges->isArray() || edges->items.size() > kMaxLogEdges) return false;
  if (changes == nullptr || !changes->isArray() || changes->items.size() > kMaxLogChanges) return false;
  for (const JsonValue& item : edges->items) {
    if (!item.isArray() || item.items.size() != 2) return false;
    LoggedEdge logged;
    // With p at 100, edges at polls 40, 40 and 100 pass. One at 101 fails here, and 39 after 40
    // fails on the next line.
    if (!number(&item.items[0], 0, m.poll, logged.poll) || !edge(item.items[1], logged.edge)) return false;
    if (!m.edges.empty() && logged.poll < m.edges.back().poll) return false;  // polls only go forward
    m.edges.push_back(logged);
  }
  for (const JsonValue& item : changes->items) {
    DiceMembershipChange change;
    if (!readChange(item, change)) return false;
    m.changes.push_back(change);
  }
  return readFinishedRounds(object, m);
}

// `r` is required, but may be empty, and so may the list of reveals in a round.
bool readFinishedRounds(const JsonValue& object, DecodedMessage& m) {
  const JsonValue* rounds = object.member("r");
  if (rounds == nullptr || !rounds->isArray() || rounds->items.size() > kMaxRoundsInMessage) return false;
  for (const JsonValue& item : rounds->items) {
    if (!item.isArray() || item.items.size() != 2 || !item.items[1].isArray() ||
        item.items[1].items.size() > kMaxRoundMembers) {
      return false;
    }
    FinishedRound round;
    if (!number(&item.items[0], 1, kMaxRoomRound, round.round)) return false;
    // Rounds must strictly rise, though gaps are allowed: 4, 5, 9 passes, 5, 5 does not.
    if (!m.rounds.empty() && round.round <= m.rounds.back().round) return false;
    for (const JsonValue& part : item.items[1].items) {
      if (!part.isArray() || part.items.size() != 3) return false;
      RoundReveal reveal;
      if (!machineId(&part.items[0], reveal.machine) || !digest(&part.items[1], reveal.secret) ||
          !digest(&part.items[2], reveal.nextCommitment)) {
        return false;
      }
      // A machine may have one reveal per round. A plain scan is enough, as a round has at most
      // kMaxRoundMembers parts.
      for (const RoundReveal& other : round.reveals) {
        if (other.machine == reveal.machine) return false;
      }
      round.reveals.push_back(reveal);
    }
    m.rounds.push_back(std::move(round));
  }
  return true;
}

// Unlike a log's edge list, an ask must hold at least one edge.
bool readAsk(const JsonValue& object, DecodedMessage& m) {
  const JsonValue* edges = object.member("e");
  if (edges == nullptr || !edges->isArray() || edges->items.empty() || edges->items.size() > kMaxAskEdges) {
    return false;
  }
  for (const JsonValue& item : edges->items) {
    InputEdge e;
    if (!edge(item, e)) return false;
    m.asked.push_back(e);
  }
  return true;
}

bool readCheck(const JsonValue& object, DecodedMessage& m) {
  const JsonValue* f = object.member("f");
  // Exactly eight digits are required, leading zeros included, so the value fits 32 bits without
  // overflow.
  if (!number(object.member("p"), 0, kMaxRoomPoll, m.poll) || f == nullptr || !f->isString() || f->text.size() != 8) {
    return false;
  }
  std::uint32_t value = 0;
  for (char c : f->text) {
    // Only lowercase hex is taken, which is what writeBody prints. "0000001f" gives 1 * 16 + 15 =
    // 31.
    const int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
    if (digit < 0) return false;
    value = value * 16 + static_cast<std::uint32_t>(digit);
  }
  m.fingerprint = value;
  return true;
}

// m.type must be set before the call. A gone that carries a session and counter has nothing more
// to read.
bool readBody(const JsonValue& object, DecodedMessage& m) {
  switch (m.type) {
    case RoomMessageType::hello: return readHello(object, m);
    case RoomMessageType::welcome: return readWelcome(object, m);
    case RoomMessageType::log: return readLog(object, m);
    case RoomMessageType::ask: return readAsk(object, m);
    case RoomMessageType::reveal:
      return number(object.member("n"), 1, kMaxRoomRound, m.round) && digest(object.member("x"), m.secret) &&
             digest(object.member("c"), m.commitment);
    case RoomMessageType::check: return readCheck(object, m);
    case RoomMessageType::stop: return shownText(object.member("why"), kMaxStopReasonBytes, m.why);
    case RoomMessageType::gone: return true;
  }
  return false;
}

JsonValue hexValue(const Digest& d) { return JsonValue::ofString(hexOf(d)); }
// The cast keeps the value only up to the signed range, and readJson takes nothing above
// kMaxJsonNumber, so counters, polls and rounds must stay within that.
JsonValue numberValue(std::uint64_t n) { return JsonValue::ofNumber(static_cast<std::int64_t>(n)); }

JsonValue changeValue(const DiceMembershipChange& change) {
  JsonValue value = JsonValue::object();
  value.set("m", JsonValue::ofString(change.machine)).set("from", numberValue(change.fromRound));
  // The commitment and session are left out here because readChange refuses them beside `out`.
  if (change.out) return value.set("out", JsonValue::ofBool(true));
  return value.set("c", hexValue(change.commitment)).set("s", JsonValue::ofString(change.helloSession));
}

// Each case must write the keys and shapes that the matching reader expects. Bounds are not
// checked here.
void writeBody(const DecodedMessage& m, JsonValue& object) {
  switch (m.type) {
    case RoomMessageType::hello: {
      JsonValue seats = JsonValue::array();
      for (int seat : m.seats) seats.add(JsonValue::ofNumber(seat));
      object.set("seats", seats).set("name", JsonValue::ofString(m.name)).set("c", hexValue(m.commitment));
      return;
    }
    case RoomMessageType::welcome: {
      JsonValue seats = JsonValue::object();
      // The map is ordered, so seats come out in rising order and equal messages give equal text.
      for (const auto& [seat, owner] : m.seatOwners) seats.set(std::to_string(seat), JsonValue::ofString(owner));
      object.set("to", JsonValue::ofString(m.to)).set("players", JsonValue::ofNumber(m.players));
      JsonValue known = JsonValue::object();
      for (const auto& [id, session] : m.knownSessions) {
        // The chained calls work on a temporary array that lives until the end of the statement;
        // set takes its value by copy, so nothing refers to it afterwards.
        known.set(id, JsonValue::array().add(JsonValue::ofString(session.session)).add(numberValue(session.lastCounter)));
      }
      JsonValue names = JsonValue::object();
      for (const auto& [id, name] : m.names) names.set(id, JsonValue::ofString(name));
      object.set("seats", seats).set("opener", JsonValue::ofString(m.opener)).set("known", known).set("names", names);
      object.set("q", numberValue(m.sequence));
      return;
    }
    case RoomMessageType::log: {
      JsonValue edges = JsonValue::array();
      for (const LoggedEdge& e : m.edges) {
        edges.add(JsonValue::array().add(numberValue(e.poll)).add(JsonValue::ofString(edgeLine(e.edge))));
      }
      JsonValue changes = JsonValue::array();
      for (const DiceMembershipChange& change : m.changes) changes.add(changeValue(change));
      object.set("q", numberValue(m.sequence)).set("p", numberValue(m.poll)).set("x", edges).set("d", changes);
      JsonValue rounds = JsonValue::array();
      for (const FinishedRound& round : m.rounds) {
        JsonValue parts = JsonValue::array();
        for (const RoundReveal& r : round.reveals) {
          parts.add(JsonValue::array().add(JsonValue::ofString(r.machine)).add(hexValue(r.secret))
                        .add(hexValue(r.nextCommitment)));
        }
        rounds.add(JsonValue::array().add(numberValue(round.round)).add(parts));
      }
      object.set("r", rounds);
      // An empty `to` is left out rather than written as "", and readLog gives it back as empty.
      if (!m.to.empty()) object.set("to", JsonValue::ofString(m.to));
      return;
    }
    case RoomMessageType::ask: {
      JsonValue edges = JsonValue::array();
      for (const InputEdge& e : m.asked) edges.add(JsonValue::ofString(edgeLine(e)));
      object.set("e", edges);
      return;
    }
    case RoomMessageType::reveal:
      object.set("n", numberValue(m.round)).set("x", hexValue(m.secret)).set("c", hexValue(m.commitment));
      return;
    case RoomMessageType::check: {
      // Eight digits and the closing zero byte. The padding matters: 31 must become "0000001f",
      // since readCheck refuses a shorter text.
      char hex[9];
      std::snprintf(hex, sizeof hex, "%08x", m.fingerprint);
      object.set("p", numberValue(m.poll)).set("f", JsonValue::ofString(hex));
      return;
    }
    case RoomMessageType::stop:
      object.set("why", JsonValue::ofString(m.why));
      return;
    case RoomMessageType::gone:
      return;
  }
}

}  // namespace

std::string_view roomMessageTypeName(RoomMessageType type) {
  for (const auto& [t, name] : kTypeNames) {
    if (t == type) return name;
  }
  // Reached only for a type without an entry in kTypeNames.
  return "gone";
}

// Borrows the script parser by putting a dummy time before the line: "move 12 34" is parsed as "at
// 0 move 12 34" and gives a move to 12, 34. The time is then dropped, as the message carries the
// poll itself where it has one.
std::optional<InputEdge> readEdgeLine(std::string_view line) {
  if (line.empty() || line.size() > kMaxEdgeLineBytes) return std::nullopt;
  // Checked before parsing so that a line break in the text cannot add a second script line.
  for (char c : line) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte >= 0x7f) return std::nullopt;  // one line of plain ASCII words
  }
  Script script;
  std::string error;
  // Exactly one step must result; a text that parses to no step or to several is no edge.
  if (!parseScript("at 0 " + std::string(line), "room", script, error) || script.steps.size() != 1) {
    return std::nullopt;
  }
  const ScriptStep& step = script.steps.front();
  switch (step.kind) {
    case ScriptStep::Kind::key: return InputEdge::keyPress(step.key());
    case ScriptStep::Kind::move: return InputEdge::moveTo(step.x, step.y);
    case ScriptStep::Kind::press: return InputEdge::press(step.button);
    case ScriptStep::Kind::release: return InputEdge::release(step.button);
    case ScriptStep::Kind::touch: return InputEdge::touch(step.button);
    default: return std::nullopt;  // a check: no input
  }
}

// The counterpart of readEdgeLine. Its result has to stay within that function's length and
// character limits, or the receiver refuses the whole message.
std::string edgeLine(const InputEdge& edge) { return scriptCommand(edge, LeftButtonWord::omitted); }

MessageReading readRoomMessage(std::string_view payload, DecodedMessage& message) {
  // The length is checked before parsing, so an oversized payload costs no parsing and gets its
  // own result.
  if (payload.size() > kMaxRoomMessageBytes) return MessageReading::tooLong;
  const std::optional<JsonValue> object = readJson(payload);
  if (!object || !object->isObject()) return MessageReading::malformed;
  // Everything is gathered in a local message and moved out only on success, so a refused payload
  // leaves the caller's message untouched.
  DecodedMessage m;
  const JsonValue* type = object->member("t");
  if (type == nullptr || !type->isString()) return MessageReading::malformed;
  bool known = false;
  for (const auto& [t, name] : kTypeNames) {
    if (type->text == name) {
      m.type = t;
      known = true;
    }
  }
  if (!known) return MessageReading::malformed;
  // A machine's last will, set before it knows its session, is `{"t":"gone"}` alone.
  if (m.type == RoomMessageType::gone && object->members.size() == 1) {
    // The one member is `t`, as it was found above. Session stays empty and counter 0; a gone with
    // further keys goes on and needs both.
    message = std::move(m);
    return MessageReading::read;
  }
  const JsonValue* session = object->member("s");
  if (session == nullptr || !session->isString() || !isRoomWord(session->text, kSessionLength)) {
    return MessageReading::malformed;
  }
  m.session = session->text;
  // Counters start at 1, so 0 is left to a last will, which has none.
  if (!number(object->member("k"), 1, kMaxJsonNumber, m.counter)) return MessageReading::malformed;
  for (const auto& [key, value] : object->members) {
    if (key == "t" || key == "s" || key == "k") continue;
    const auto keys = keysOf(m.type);
    // A single unknown key refuses the whole message, so a sender that adds a field is not
    // understood by readers without it.
    if (std::find(keys.begin(), keys.end(), key) == keys.end()) return MessageReading::malformed;
  }
  if (!readBody(*object, m)) return MessageReading::malformed;
  message = std::move(m);
  return MessageReading::read;
}

std::string writeRoomMessage(const DecodedMessage& message) {
  JsonValue object = JsonValue::object();
  object.set("t", JsonValue::ofString(std::string(roomMessageTypeName(message.type))));
  // An empty session is what tells a will from a gone sent by a machine in the room;
  // readRoomMessage takes this short form for gone alone.
  if (message.type == RoomMessageType::gone && message.session.empty()) return writeJson(object);  // a will
  object.set("s", JsonValue::ofString(message.session));
  object.set("k", numberValue(message.counter));
  // The size of the result is not checked here; a payload above kMaxRoomMessageBytes is refused by
  // the reader as too long.
  writeBody(message, object);
  return writeJson(object);
}

}  // namespace brax
