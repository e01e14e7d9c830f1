/*
 * Checks one payload in two stages: first the reader and writer alone, then a live session fed
 * through an in-memory link. The second stage runs even when the reader refuses the payload, since
 * a refusal is a valid outcome and the session must cope with it too. The first fault found ends
 * the check and is returned as text.
 */
#include "tools/random_play/room_message_check.h"

#include <exception>
#include <vector>

#include "platform/pc.h"
#include "platform/virtual_host.h"
#include "rooms/dice_rounds.h"
#include "rooms/room_message.h"
#include "rooms/room_session.h"

namespace brax::robustness {

namespace {

/// Hands the session a scripted machine's hello, then the payload from it.
class OneMessageLink : public RoomLink {
 public:
  explicit OneMessageLink(std::vector<RoomMessage> messages) : messages_(std::move(messages)) {}
  bool publish(const std::string& /*payload*/) override { return true; }
  std::vector<RoomMessage> take() override {
    // The swap empties the queue, so the messages are handed over once and a later call returns
    // none.
    std::vector<RoomMessage> out;
    out.swap(messages_);
    return out;
  }
  bool connected() const override { return true; }
  bool takeConnected() override {
    const bool first = !connected_;
    connected_ = true;
    return first;
  }

 private:
  std::vector<RoomMessage> messages_;
  bool connected_ = false;
};

constexpr const char* kCode = "abcdefghijkmnpqrstuv";
constexpr const char* kSender = "bbbbbbbbbbbb";

std::string helloOf(const std::string& session) {
  DecodedMessage hello;
  hello.type = RoomMessageType::hello;
  hello.session = session;
  hello.counter = 1;
  // Seat 2 complements the opener's seat 1, which together fill the two-player room set up below.
  hello.seats = {2};
  hello.commitment = commitmentTo(kCode, kSender, sha256("a secret"));
  return writeRoomMessage(hello);
}

}  // namespace

std::optional<std::string> roomMessageFault(std::string_view payload) {
  DecodedMessage message;
  const MessageReading reading = readRoomMessage(payload, message);
  if (reading == MessageReading::read) {
    // The decoded messages are compared, not the bytes, so a payload may differ from the writer's
    // own form without counting as a fault.
    const std::string again = writeRoomMessage(message);
    DecodedMessage reread;
    if (readRoomMessage(again, reread) != MessageReading::read) return "a message read, written again, is refused";
    if (!(reread == message)) return "a message read, written again, reads back otherwise";
  }
  // The opener takes it after the sender's hello (of the message's session, when it has one).
  const std::string senderSession = reading == MessageReading::read ? message.session : "sesameaa";
  // Exceptions from the setup and the hello are reported as faults too, while one thrown by the
  // reading above goes to the caller.
  try {
    VirtualHost host;
    pc().reset();
    attachHost(host);
    OneMessageLink link({{kSender, helloOf(senderSession)}, {kSender, std::string(payload)}});
    RoomRole role;
    role.opener = true;
    role.code = kCode;
    role.machineId = "aaaaaaaaaaaa";
    role.seats = {1};
    role.players = 2;
    RoomSession session(pc(), link, role, {});
    session.pump(0);
    session.pump(100);
  } catch (const std::exception& e) {
    return std::string("the session threw: ") + e.what();
  } catch (...) {
    return "the session threw";
  }
  return std::nullopt;
}

}  // namespace brax::robustness
