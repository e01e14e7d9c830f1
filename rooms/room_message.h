#pragma once
// The room's messages, read and written. Each is one JSON object (room_json.h)
// of at most kMaxRoomMessageBytes with a type `t`, the sender's session `s`
// and a counter `k`; the rest depends on the type. Reading checks every
// field strictly (type, length, range) and refuses a message with a field
// it does not know, so what the session gets is always whole and in range.
//
//   hello   {seats:[n,...], name:"...", c:"hex64"}       join or rejoin, c commits to the first dice secret
//   welcome {to:ID, players:N, seats:{"1":ID,...}, opener:ID, known:{ID:[SESSION,K],...}, names:{ID:"...",...}, q:SEQ}
//           names: the names the machines gave in their hellos, the opener's too
//           q: the live log batch the chunks that follow bring this machine up to
//           known: every machine's current session and the last counter the opener had of it,
//           so a machine that comes in late can tell their messages from replayed ones
//   log     {q:SEQ, p:POLL, x:[[poll,"edge"],...], d:[change,...], r:[round,...], to?:ID}
//           change: {"m":ID,"from":ROUND,"c":"hex64","s":SESSION} (joins the dice from that round;
//           s is the session of the hello whose first secret c commits to) or {"m":ID,"from":ROUND,"out":true}
//           round: [n,[[ID,"secret hex64","next commitment hex64"],...]], the dice rounds finished since
//           the batch before, so the log alone holds the whole game (a machine that comes in late gets
//           the reveals it could not see); with `to`, a chunk of the log for one machine
//   ask     {e:["edge",...]}
//   reveal  {n:ROUND, x:"secret hex64", c:"commitment hex64 of the next round"}
//   check   {p:POLL, f:"8 hex"}
//   stop    {why:"..."}
//   gone    {}, or {"t":"gone"} alone: a machine's last will, which the broker publishes for it (the
//           will is set before the session is known: it has no s or k, and its session stays empty)
//
// An edge is a line of the script language's input without `at` (`key a`,
// `move 12 34`, `down`, `up right`, `touch`), read by the script reader.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input_edge.h"
#include "rooms/sha256.h"

namespace brax {

/// The largest message taken: room for a log chunk of a few hundred edges.
constexpr std::size_t kMaxRoomMessageBytes = 16384;
/// The longest name a machine may give itself, in bytes.
constexpr std::size_t kMaxRoomNameBytes = 40;
/// The longest reason of a stop.
constexpr std::size_t kMaxStopReasonBytes = 200;
/// Seats are numbered 1 to this.
constexpr int kMaxRoomSeats = 6;
/// Most edges in one ask (a burst of typing), and most members of one round.
constexpr std::size_t kMaxAskEdges = 64;
constexpr std::size_t kMaxRoundMembers = 16;
/// Most machines a welcome names (SenderBook keeps as many).
constexpr std::size_t kMaxRoomMachines = 64;
/// The highest round and poll a message may name: far beyond any game.
constexpr std::uint64_t kMaxRoomRound = 1'000'000'000;
constexpr std::uint64_t kMaxRoomPoll = 100'000'000'000ULL;

enum class RoomMessageType { hello, welcome, log, ask, reveal, check, stop, gone };

/// The word of a type in `t`.
std::string_view roomMessageTypeName(RoomMessageType type);

/// One input edge at its poll, as the log holds it.
struct LoggedEdge {
  std::uint64_t poll = 0;
  InputEdge edge;
  bool operator==(const LoggedEdge&) const = default;
};

/// A change of who throws the dice, from a round on.
struct DiceMembershipChange {
  std::string machine;
  std::uint64_t fromRound = 0;
  bool out = false;           // leaves the dice from that round
  Digest commitment{};        // joining: the commitment to its secret for that round
  std::string helloSession;   // joining: the session of the hello that gave it
  bool operator==(const DiceMembershipChange&) const = default;
};

/// One member's part of a finished round.
struct RoundReveal {
  std::string machine;
  Digest secret{};
  Digest nextCommitment{};
  bool operator==(const RoundReveal&) const = default;
};

struct FinishedRound {
  std::uint64_t round = 0;
  std::vector<RoundReveal> reveals;
  bool operator==(const FinishedRound&) const = default;
};

/// A message as read (or to be written): the fields of its type are set, the others keep their defaults.
struct DecodedMessage {
  RoomMessageType type = RoomMessageType::gone;
  std::string session;      // s
  std::uint64_t counter = 0;  // k

  // hello
  std::vector<int> seats;
  std::string name;
  Digest commitment{};  // hello's c, reveal's c

  // welcome (to, too), log (to optional)
  std::string to;
  int players = 0;
  std::map<int, std::string> seatOwners;
  std::string opener;
  struct KnownSession {
    std::string session;
    std::uint64_t lastCounter = 0;
    bool operator==(const KnownSession&) const = default;
  };
  std::map<std::string, KnownSession> knownSessions;
  std::map<std::string, std::string> names;  // welcome's: machine -> name

  // log
  std::uint64_t sequence = 0;  // q
  std::uint64_t poll = 0;      // p (check's p too)
  std::vector<LoggedEdge> edges;
  std::vector<DiceMembershipChange> changes;

  std::vector<FinishedRound> rounds;  // log's r

  // ask
  std::vector<InputEdge> asked;

  // reveal
  std::uint64_t round = 0;
  Digest secret{};

  // check
  std::uint32_t fingerprint = 0;

  // stop
  std::string why;

  bool operator==(const DecodedMessage&) const = default;
};

enum class MessageReading { read, tooLong, malformed };

/// Reads a payload. `read` fills `message`; otherwise `message` is unspecified.
MessageReading readRoomMessage(std::string_view payload, DecodedMessage& message);
/// The payload of `message` (only the fields of its type).
std::string writeRoomMessage(const DecodedMessage& message);

/// An edge line of a message: one input of the script language without `at`.
std::optional<InputEdge> readEdgeLine(std::string_view line);
std::string edgeLine(const InputEdge& edge);

}  // namespace brax
