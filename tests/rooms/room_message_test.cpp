// The room's messages: every type written and read back, and the strict
// checks that drop what does not fit.

#include "rooms/room_message.h"

#include <gtest/gtest.h>

#include "platform/mouse.h"

namespace brax {
namespace {

// Tests the step between a message struct and its JSON payload in both directions. One filled
// message of each type is written, read back and compared whole; then come the lines that stand
// for single inputs, and payloads that break one rule or another. A read ends as read, malformed
// or too long, and the length is judged before the JSON is parsed. The two ids here are 12
// characters of the room's alphabet, which has no l or o, and serve as machines throughout.
const std::string kId = "abcdefghijkm";
const std::string kOther = "mnpqrstuvwxy";

// Fills in the header that a message needs besides its type: a session of eight characters and a
// counter of at least 1. Without them the reader takes nothing but a bare gone.
DecodedMessage base(RoomMessageType type) {
  DecodedMessage m;
  m.type = type;
  m.session = "sesameaa";
  m.counter = 7;
  return m;
}

// The round trip compares whole structs, so a field left at its default here could be lost in
// writing without a test noticing. A new message type or field has to be added to this list by
// hand to be covered.
std::vector<DecodedMessage> oneOfEachType() {
  std::vector<DecodedMessage> all;
  DecodedMessage hello = base(RoomMessageType::hello);
  hello.seats = {2, 5};
  hello.name = "Ann's laptop \xc3\xa9";
  hello.commitment = sha256("c");
  all.push_back(hello);
  DecodedMessage welcome = base(RoomMessageType::welcome);
  welcome.to = kOther;
  welcome.players = 3;
  welcome.seatOwners = {{1, kId}, {2, kOther}};
  welcome.opener = kId;
  welcome.knownSessions[kOther] = {"sesamebb", 4};
  welcome.names = {{kId, "Ann's laptop"}, {kOther, ""}};
  welcome.sequence = 30;
  all.push_back(welcome);
  DecodedMessage log = base(RoomMessageType::log);
  log.sequence = 12;
  log.poll = 900;
  // Polls may repeat but not fall, and the last may equal the batch's own poll: 880 comes twice
  // and 900 is log.poll itself. An edge at 901 would be refused. The x of 639 is the largest there
  // is, as "move 640 0" is no valid line.
  log.edges = {{880, InputEdge::keyPress("a")}, {880, InputEdge::moveTo(639, 349)},
               {890, InputEdge::press(kLeftButton)}, {899, InputEdge::release(kRightButton)},
               {900, InputEdge::keyPress("\x1b")}, {900, InputEdge::touch(kLeftButton)}};
  // The two kinds of change differ in what they carry: a machine that comes in, here from round 4,
  // brings a commitment and its session, while one that goes out, here from round 9, has neither.
  log.changes = {{kOther, 4, false, sha256("x"), "sesamebb"}, {kId, 9, true, {}, ""}};
  // Round numbers must rise through the list, and a round may hold one machine or several.
  log.rounds = {{1, {{kId, sha256("1"), sha256("2")}}}, {2, {{kId, sha256("3"), sha256("4")}, {kOther, sha256("5"), sha256("6")}}}};
  log.to = kOther;
  all.push_back(log);
  DecodedMessage ask = base(RoomMessageType::ask);
  // Asked edges carry no poll, unlike those of a log.
  ask.asked = {InputEdge::keyPress("r"), InputEdge::keyPress(" ")};
  all.push_back(ask);
  DecodedMessage reveal = base(RoomMessageType::reveal);
  reveal.round = 3;
  reveal.secret = sha256("s");
  reveal.commitment = sha256("t");
  all.push_back(reveal);
  DecodedMessage check = base(RoomMessageType::check);
  check.poll = 256;
  // The leading zero is there on purpose of the width: the value travels as the eight lowercase
  // digits 0a1b2c3d, and the seven digits 0a1b2c3 are refused as malformed.
  check.fingerprint = 0x0a1b2c3d;
  all.push_back(check);
  DecodedMessage stop = base(RoomMessageType::stop);
  stop.why = "closed";
  all.push_back(stop);
  all.push_back(base(RoomMessageType::gone));
  return all;
}

TEST(RoomMessageTest, EveryTypeReadsBackAsWritten) {
  for (const DecodedMessage& m : oneOfEachType()) {
    const std::string payload = writeRoomMessage(m);
    DecodedMessage read;
    // An unreadable payload ends the test here, since there would be no message worth comparing.
    ASSERT_EQ(readRoomMessage(payload, read), MessageReading::read) << payload;
    EXPECT_EQ(read, m) << payload;
  }
}

// An edge line holds exactly one input of the script language. Its other commands, such as check,
// at or shot, are refused, and so is a second line after a newline, so a message cannot carry them
// in as input.
TEST(RoomMessageTest, EdgeLinesAreTheScriptLanguagesInput) {
  struct EdgeCase {
    std::string line;
    bool read;
  };
  const EdgeCase cases[] = {
      {"key a", true},      {"key esc", true},     {"move 12 34", true}, {"down", true},
      {"up right", true},   {"touch", true},       {"key", false},       {"move 640 0", false},
      {"check 01234567", false},  // no input
      {"type abc", false},  {"click 1 2", false},  {"at 5 key a", false},
      {"key a\nkey b", false}, {"", false},        {"key " + std::string(40, 'a'), false},
      {"shot /tmp/x.png", false}, {"random 0.5", false},
  };
  for (const EdgeCase& c : cases) {
    const std::optional<InputEdge> edge = readEdgeLine(c.line);
    EXPECT_EQ(edge.has_value(), c.read) << c.line;
    if (edge) {
      // Edges are compared and not texts, so a line may be written back in another spelling as
      // long as it means the same input.
      EXPECT_EQ(readEdgeLine(edgeLine(*edge)), edge) << "written back: " << edgeLine(*edge);
    }
  }
}

TEST(RoomMessageTest, RefusesMalformedMessages) {
  // The session and counter shared by the payloads below, without braces or type, so that it can
  // be set in the middle of an object.
  const std::string h = R"("s":"sesameaa","k":1)";
  // A SHA-256 value is 32 bytes, hence 64 hex digits; this one has a valid form, which leaves the
  // fault to the other fields.
  const std::string c64 = std::string(64, 'a');
  const std::string id = "\"" + kId + "\"";
  const std::string bad[] = {
      "not json",
      "[1,2]",
      R"({"s":"sesameaa","k":1})",                     // no type
      R"({"t":"shout","s":"sesameaa","k":1})",         // an unknown type
      R"({"t":"gone","s":"sesam","k":1})",            // a short session
      R"({"t":"gone","s":"sesameaa","k":0})",          // counters start at 1
      R"({"t":"gone","s":"sesameaa","k":"1"})",
      R"({"t":"gone","s":"sesameaa","k":1,"x":1})",    // a field the type does not have
      "{\"t\":\"hello\"," + h + ",\"seats\":[7],\"name\":\"\",\"c\":\"" + c64 + "\"}",       // seat 7
      "{\"t\":\"hello\"," + h + ",\"seats\":[1,1],\"name\":\"\",\"c\":\"" + c64 + "\"}",     // a seat twice
      "{\"t\":\"hello\"," + h + ",\"seats\":[1],\"name\":\"a\\u0007\",\"c\":\"" + c64 + "\"}",  // a bell in a name
      "{\"t\":\"hello\"," + h + ",\"seats\":[1],\"name\":\"" + std::string(41, 'n') + "\",\"c\":\"" + c64 + "\"}",
      "{\"t\":\"hello\"," + h + ",\"seats\":[1],\"name\":\"\",\"c\":\"abc\"}",                // a short commitment
      "{\"t\":\"welcome\"," + h + ",\"to\":" + id + ",\"players\":7,\"seats\":{},\"opener\":" + id + ",\"known\":{},\"names\":{},\"q\":0}",
      "{\"t\":\"welcome\"," + h + ",\"to\":" + id + ",\"players\":2,\"seats\":{\"0\":" + id + "},\"opener\":" + id +
          ",\"known\":{},\"names\":{},\"q\":0}",
      "{\"t\":\"log\"," + h + ",\"q\":1,\"p\":10,\"x\":[[11,\"key a\"]],\"d\":[],\"r\":[]}",              // an edge past p
      "{\"t\":\"log\"," + h + ",\"q\":1,\"p\":10,\"x\":[[5,\"key a\"],[4,\"key b\"]],\"d\":[],\"r\":[]}",  // polls backwards
      "{\"t\":\"log\"," + h + ",\"q\":1,\"p\":10,\"x\":[[5,\"key nosuchkey\"]],\"d\":[],\"r\":[]}",
      "{\"t\":\"log\"," + h + ",\"q\":0,\"p\":10,\"x\":[],\"d\":[],\"r\":[]}",
      "{\"t\":\"log\"," + h + ",\"q\":1,\"p\":10,\"x\":[],\"d\":[{\"m\":" + id + ",\"from\":1,\"out\":false}],\"r\":[]}",
      "{\"t\":\"log\"," + h + ",\"q\":1,\"p\":10,\"x\":[],\"d\":[{\"m\":" + id + ",\"from\":0,\"out\":true}],\"r\":[]}",
      "{\"t\":\"ask\"," + h + ",\"e\":[]}",
      "{\"t\":\"ask\"," + h + ",\"e\":[\"key a\",3]}",
      "{\"t\":\"reveal\"," + h + ",\"n\":0,\"x\":\"" + c64 + "\",\"c\":\"" + c64 + "\"}",
      "{\"t\":\"check\"," + h + ",\"p\":256,\"f\":\"0A1B2C3D\"}",
      "{\"t\":\"check\"," + h + ",\"p\":256,\"f\":\"0a1b2c3\"}",
      "{\"t\":\"log\"," + h + ",\"q\":1,\"p\":10,\"x\":[],\"d\":[],\"r\":[[2,[]],[1,[]]]}",  // rounds backwards
      "{\"t\":\"log\"," + h + ",\"q\":1,\"p\":10,\"x\":[],\"d\":[]}",  // no rounds
  };
  for (const std::string& payload : bad) {
    DecodedMessage m;
    EXPECT_EQ(readRoomMessage(payload, m), MessageReading::malformed) << payload;
  }
}

// The last will is set before the machine has a session: it is the type alone.
TEST(RoomMessageTest, ALastWillIsGoneWithoutASession) {
  DecodedMessage m;
  ASSERT_EQ(readRoomMessage(R"({"t":"gone"})", m), MessageReading::read);
  EXPECT_EQ(m.type, RoomMessageType::gone);
  EXPECT_EQ(m.session, "");
  // Neither an empty session nor a zero counter is written out, as the reader would refuse them in
  // a message that has the fields.
  EXPECT_EQ(writeRoomMessage(m), R"({"t":"gone"})");
  EXPECT_EQ(readRoomMessage(R"({"t":"ask"})", m), MessageReading::malformed) << "only a will goes without";
  // Half a header is no will either: a counter without a session is refused.
  EXPECT_EQ(readRoomMessage(R"({"t":"gone","k":1})", m), MessageReading::malformed);
}

TEST(RoomMessageTest, ALongMessageIsTooLongBeforeItIsRead) {
  DecodedMessage m;
  // The filler alone is as long as the limit, so the fields around it carry the payload past it.
  const std::string padded = R"({"t":"stop","s":"sesameaa","k":1,"why":")" + std::string(kMaxRoomMessageBytes, 'a') + "\"}";
  EXPECT_EQ(readRoomMessage(padded, m), MessageReading::tooLong);
  // One byte over the limit and no JSON at all: the answer is too long and not malformed, which
  // shows that the length is checked first.
  EXPECT_EQ(readRoomMessage(std::string(kMaxRoomMessageBytes + 1, '{'), m), MessageReading::tooLong);
}

}  // namespace
}  // namespace brax
