#pragma once
// A two-player room game played on the one machine of the process: the
// opener (seat 1, ANN) against a scripted machine (seat 2, BOB) that answers
// its dice and asks for its own input as a follower would, with options for
// what else the other machines do. For the session's tests and the traffic
// benchmark.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/screen_view/screen_turn.h"
#include "app/screen_view/screen_view.h"
#include "game/main_flow.h"
#include "platform/machine_check.h"
#include "platform/pc.h"
#include "platform/virtual_host.h"
#include "rooms/room_session.h"
#include "support/room_link_fixture.h"

namespace brax::testing {

inline const std::string kCode = "abcdefghijkmnpqrstuv";
inline const std::string kOpener = "aaaaaaaaaaaa";
inline const std::string kRemote = "bbbbbbbbbbbb";
inline const std::string kLate = "cccccccccccc";  // a machine without a seat that comes in mid-game
/// The poll where the tests end each run, some turns into the board.
constexpr std::uint64_t kEndPoll = 2600;
/// The machines look at the screen this often, in polls.
constexpr std::uint64_t kActEvery = 37;

inline DiceKey keyOf(std::uint8_t seed) {
  DiceKey key{};
  for (std::size_t i = 0; i < key.size(); ++i) key[i] = static_cast<std::uint8_t>(seed + 7 * i);
  return key;
}

/// Who presses what on this screen (ANN at seat 1 is the opener's, BOB at seat 2 the remote's),
/// or nothing. Board turns: take the first scoring die, then throw again until 500 or more.
/// `lastLetterWithEnter`: a name's last letter and its Enter come at one poll (`enterToo`).
struct Press {
  std::string machine;
  std::string key;
  bool enterToo = false;  // Enter follows the key at the same poll
};
inline std::optional<Press> pressFor(const ScreenView& view, bool lastLetterWithEnter = false) {
  const auto typing = [&view, lastLetterWithEnter](const std::string& machine, const std::string& name) {
    const std::string& typed = view.nameTyped;
    if (typed == name) return Press{machine, "\r"};
    return Press{machine, std::string(1, name[typed.size()]), lastLetterWithEnter && typed.size() + 1 == name.size()};
  };
  switch (view.screen) {
    case Screen::title: return Press{kOpener, "x"};
    case Screen::setup:
      if (view.namePrompt == 0) return Press{kOpener, "2"};
      if (view.namePrompt == 1) return typing(kOpener, "ANN");
      return typing(kRemote, "BOB");
    case Screen::orderThrows: return Press{orderThrower(view) == "BOB" ? kRemote : kOpener, " "};
    case Screen::orderFound: return Press{kOpener, " "};
    case Screen::board: {
      const std::string machine = boardTurnName(view) == "BOB" ? kRemote : kOpener;
      bool taken = false;
      for (std::size_t i = 0; i < 6; ++i) taken = taken || (view.marked[i] && view.rolling[i] == 0);
      for (std::size_t i = 0; i < 6 && !taken; ++i) {
        if (view.marked[i] && view.rolling[i] != 0) return Press{machine, std::string(1, static_cast<char>('1' + i))};
      }
      return Press{machine, taken && view.turnPoints >= 500 ? "A" : "R"};
    }
    default: return std::nullopt;
  }
}

/// What the remote machines do besides playing seat 2.
struct OpenerPlay {
  bool wrongCheck = false;             // the remote's fingerprint at poll 256 is not the opener's
  std::uint64_t remoteSilentFrom = 0;  // the remote reveals no round from this one on (0: every round)
  std::uint64_t remoteGoneAt = 0;      // the remote leaves (its last will) when asked for this round (0: never)
  std::uint64_t lateJoinerAt = 0;      // a seatless machine says hello at this poll (0: none)
  double revealTimeoutMs = 30000;
  bool misbehave = true;         // the remote also sends what must be dropped (at the first name prompt)
  bool batchEveryPoll = true;    // the opener's log in a batch at every poll (else its own pace)
  bool remoteChecks = false;     // the remote sends its fingerprints as a follower does
  bool lastLetterWithEnter = false;  // each name's last letter and its Enter come at one poll
  std::uint64_t endPoll = kEndPoll;
};

struct OpenerGame {
  std::vector<std::string> published;
  std::uint32_t endCheck = 0;
  ScreenView endView;
  std::string script;
  RoomDropCounts dropped;
  std::size_t remoteEdgesOnBoard = 0;
  bool waitedForTheReveal = false;
  std::string stopLine;
  std::vector<std::string> statusLines;
  int turns = 0;                      // board turns begun, as seen every kActEvery polls
  std::size_t remoteBytes = 0;        // the payloads the remote machine sent
  std::size_t remoteMessages = 0;
  double goneWaitMs = -1;  // from the remote's leaving (play.remoteGoneAt) to the opener's next poll
};

/// Plays the opener's game on `host` (attached to the machine, the machine fresh) up to `play.endPoll`.
inline OpenerGame playOpenerGame(VirtualHost& host, const OpenerPlay& play = {}) {
  OpenerGame game;
  MemoryLink link;
  ScriptedMachine remote{kRemote, kCode, keyOf(2)};
  ScriptedMachine late{kLate, kCode, keyOf(3)};
  std::uint64_t lateFirstRound = 0;  // from the opener's log
  RoomRole role;
  role.opener = true;
  role.code = kCode;
  role.machineId = kOpener;
  role.name = "opener";
  role.diceKey = keyOf(1);
  role.seats = {1};
  role.players = 2;
  const RoomMessage firstHello = remote.hello({2});
  link.incoming.push_back(firstHello);
  // A batch at every poll, so that the log covers every poll the game reached.
  RoomTiming everyPoll;
  if (play.batchEveryPoll) everyPoll.logEveryMs = 0;
  everyPoll.revealTimeoutMs = play.revealTimeoutMs;
  RoomSession::Hooks hooks;
  hooks.status = [&game](const std::string& line) { game.statusLines.push_back(line); };
  hooks.stopped = [&game](const std::string& line) {
    game.stopLine = line;
    throw ProgramEnded{1};
  };
  RoomSession session(pc(), link, role, hooks, everyPoll);

  bool misbehaved = !play.misbehave;
  std::string lastTurn;
  std::size_t seen = 0;
  std::vector<std::pair<double, std::uint64_t>> revealsDue;  // (due ms, round)
  std::uint64_t drawsAtFirstReveal = 0;
  double goneAtMs = -1;
  const auto answer = [&] {
    for (; seen < link.published.size(); ++seen) {
      for (const DecodedMessage& log : messagesOfType({link.published[seen]}, RoomMessageType::log)) {
        for (const DiceMembershipChange& change : log.changes) {
          if (change.machine == kLate && !change.out) lateFirstRound = change.fromRound;
        }
      }
      for (const DecodedMessage& check : messagesOfType({link.published[seen]}, RoomMessageType::check)) {
        const bool wrong = play.wrongCheck && check.poll == 256;
        if (!wrong && !play.remoteChecks) continue;
        DecodedMessage theirs = remote.fresh(RoomMessageType::check);
        theirs.poll = check.poll;
        theirs.fingerprint = wrong ? check.fingerprint ^ 1 : check.fingerprint;
        link.incoming.push_back(remote.wrap(theirs));
      }
      const std::vector<DecodedMessage> reveal = messagesOfType({link.published[seen]}, RoomMessageType::reveal);
      if (reveal.empty()) continue;
      if (lateFirstRound != 0 && reveal[0].round >= lateFirstRound) {
        link.incoming.push_back(late.reveal(reveal[0].round, lateFirstRound));
      }
      if (play.remoteSilentFrom != 0 && reveal[0].round >= play.remoteSilentFrom) continue;
      if (play.remoteGoneAt != 0 && reveal[0].round >= play.remoteGoneAt) {
        if (goneAtMs < 0) link.incoming.push_back({kRemote, R"({"t":"gone"})"});
        if (goneAtMs < 0) goneAtMs = host.nowMs();
        continue;
      }
      // The remote answers the first round 100 ms late: the opener's game must wait for it.
      if (reveal[0].round == 1) drawsAtFirstReveal = pc().random.draws();
      revealsDue.emplace_back(host.nowMs() + (reveal[0].round == 1 ? 100 : 0), reveal[0].round);
    }
    for (auto it = revealsDue.begin(); it != revealsDue.end();) {
      if (it->first > host.nowMs()) {
        ++it;
        continue;
      }
      if (it->second == 1) game.waitedForTheReveal = pc().random.draws() == drawsAtFirstReveal;
      if (it->second == 2) {
        // First a part for round 2 that is not what the remote committed to: refused, counted.
        DecodedMessage forged = remote.fresh(RoomMessageType::reveal);
        forged.round = 2;
        forged.secret = roundSecret(keyOf(9), 2);
        forged.commitment = forged.secret;
        link.incoming.push_back(remote.wrap(forged));
      }
      link.incoming.push_back(remote.reveal(it->second, 1));
      it = revealsDue.erase(it);
    }
  };
  link.onTake = [&] {
    answer();
    // Everything waiting is handed over now: the remote's traffic, each message once.
    for (const RoomMessage& message : link.incoming) {
      if (message.sender != kRemote) continue;
      game.remoteBytes += message.payload.size();
      ++game.remoteMessages;
    }
  };
  host.onPoll = [&](Pc& machine) {
    if (machine.polls() == play.endPoll) {
      game.endCheck = machineCheck(machine);
      game.endView = readScreenView(machine.display);
      throw ProgramEnded{0};
    }
    if (goneAtMs >= 0 && game.goneWaitMs < 0) game.goneWaitMs = host.nowMs() - goneAtMs;
    if (play.lateJoinerAt != 0 && machine.polls() == play.lateJoinerAt) link.incoming.push_back(late.hello({}));
    if (machine.polls() % kActEvery != 0 || !machine.keyboard.empty()) return;
    const ScreenView view = readScreenView(machine.display);
    if (boardTurnName(view) != lastTurn && !boardTurnName(view).empty()) ++game.turns;
    lastTurn = boardTurnName(view);
    if (view.screen == Screen::setup && view.namePrompt == 1 && !misbehaved) {
      misbehaved = true;
      link.incoming.push_back(remote.ask({InputEdge::keyPress("Z")}));   // seat 1 is not its
      link.incoming.push_back({kRemote, "{\"t\":"});                      // malformed
      link.incoming.push_back({kRemote, std::string(kMaxRoomMessageBytes + 1, ' ')});  // too long
      link.incoming.push_back(firstHello);  // sent again as it was: replayed
      ScriptedMachine stranger = remote;
      stranger.session = "zzzzzzzz";
      link.incoming.push_back(stranger.ask({InputEdge::keyPress("A")}));  // a session without its hello
      link.incoming.push_back({"", remote.ask({InputEdge::keyPress("A")}).payload});  // from no machine of the room
      // A flood of edges it may give (a button let go is anyone's): given over several polls.
      for (int i = 0; i < 10; ++i) {
        link.incoming.push_back(remote.ask(std::vector<InputEdge>(kMaxAskEdges, InputEdge::release(kLeftButton))));
      }
    }
    const std::optional<Press> press = pressFor(view, play.lastLetterWithEnter);
    if (!press) return;
    std::vector<InputEdge> edges = {InputEdge::keyPress(press->key)};
    if (press->enterToo) edges.push_back(InputEdge::keyPress("\r"));
    if (press->machine != kOpener && goneAtMs >= 0) return;  // a machine that left presses nothing more
    if (press->machine == kOpener) {
      for (const InputEdge& edge : edges) machine.deliver(edge);
    } else {
      link.incoming.push_back(remote.ask(edges));
      if (view.screen == Screen::board) ++game.remoteEdgesOnBoard;
    }
  };
  try {
    runProgram();
  } catch (const ProgramEnded&) {
  }
  host.onPoll = nullptr;
  game.published = link.published;
  game.script = session.gameScript();
  game.dropped = session.dropped();
  return game;
}

}  // namespace brax::testing
