// A room's session on the one machine of the process: the opener played
// against a scripted machine that owns seat 2 (its asks, its dice, and the
// bad messages a network may bring), then the same game joined afresh by a
// follower fed the opener's log a batch at a time.

#include "rooms/room_session.h"

#include <gtest/gtest.h>

#include <map>

#include "app/computer/computer_seats.h"
#include "app/computer/seat_plan.h"
#include "app/screen_view/screen_turn.h"
#include "game/main_flow.h"
#include "platform/machine_check.h"
#include "platform/pc.h"
#include "platform/script/script_host.h"
#include "platform/script_language/script_reader.h"
#include "support/machine_fixture.h"
#include "support/room_link_fixture.h"

namespace brax {
namespace {

using testing::MemoryLink;
using testing::ScriptedMachine;
using testing::messagesOfType;

const std::string kCode = "abcdefghijkmnpqrstuv";
const std::string kOpener = "aaaaaaaaaaaa";
const std::string kRemote = "bbbbbbbbbbbb";
const std::string kLate = "cccccccccccc";  // a machine without a seat that comes in mid-game
/// The poll where each run is ended, some turns into the board.
constexpr std::uint64_t kEndPoll = 2600;
/// The machines look at the screen this often, in polls.
constexpr std::uint64_t kActEvery = 37;

DiceKey keyOf(std::uint8_t seed) {
  DiceKey key{};
  for (std::size_t i = 0; i < key.size(); ++i) key[i] = static_cast<std::uint8_t>(seed + 7 * i);
  return key;
}

/// Who presses what on this screen (ANN at seat 1 is the opener's, BOB at seat 2 the remote's),
/// or nothing. Board turns: take the first scoring die, then throw again until 500 or more.
struct Press {
  std::string machine;
  std::string key;
};
std::optional<Press> pressFor(const ScreenView& view) {
  const auto typing = [](const std::string& name, const std::string& typed) {
    return typed == name ? std::string("\r") : std::string(1, name[typed.size()]);
  };
  switch (view.screen) {
    case Screen::title: return Press{kOpener, "x"};
    case Screen::setup:
      if (view.namePrompt == 0) return Press{kOpener, "2"};
      if (view.namePrompt == 1) return Press{kOpener, typing("ANN", view.nameTyped)};
      return Press{kRemote, typing("BOB", view.nameTyped)};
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
  std::uint64_t lateJoinerAt = 0;      // a seatless machine says hello at this poll (0: none)
  double revealTimeoutMs = 30000;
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
};

class RoomSessionTest : public testing::MachineTest {
 protected:
  void TearDown() override {
    testing::MachineTest::TearDown();
    pc().random.supplyFrom(nullptr);
    pc().setInputGate({});
  }

  void runUntilEnd() {
    try {
      runProgram();
    } catch (const ProgramEnded&) {
    }
  }

  OpenerGame playOpener(const OpenerPlay& play = {}) {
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
    everyPoll.logEveryMs = 0;
    everyPoll.revealTimeoutMs = play.revealTimeoutMs;
    RoomSession::Hooks hooks;
    hooks.status = [&game](const std::string& line) { game.statusLines.push_back(line); };
    hooks.stopped = [&game](const std::string& line) {
      game.stopLine = line;
      throw ProgramEnded{1};
    };
    RoomSession session(pc(), link, role, hooks, everyPoll);

    bool misbehaved = false;
    std::size_t seen = 0;
    std::vector<std::pair<double, std::uint64_t>> revealsDue;  // (due ms, round)
    std::uint64_t drawsAtFirstReveal = 0;
    link.onTake = [&] {
      for (; seen < link.published.size(); ++seen) {
        for (const DecodedMessage& log : messagesOfType({link.published[seen]}, RoomMessageType::log)) {
          for (const DiceMembershipChange& change : log.changes) {
            if (change.machine == kLate && !change.out) lateFirstRound = change.fromRound;
          }
        }
        for (const DecodedMessage& check : messagesOfType({link.published[seen]}, RoomMessageType::check)) {
          if (!play.wrongCheck || check.poll != 256) continue;
          DecodedMessage theirs = remote.fresh(RoomMessageType::check);
          theirs.poll = check.poll;
          theirs.fingerprint = check.fingerprint ^ 1;
          link.incoming.push_back(remote.wrap(theirs));
        }
        const std::vector<DecodedMessage> reveal = messagesOfType({link.published[seen]}, RoomMessageType::reveal);
        if (reveal.empty()) continue;
        if (lateFirstRound != 0 && reveal[0].round >= lateFirstRound) {
          link.incoming.push_back(late.reveal(reveal[0].round, lateFirstRound));
        }
        if (play.remoteSilentFrom != 0 && reveal[0].round >= play.remoteSilentFrom) continue;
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
    host.onPoll = [&](Pc& machine) {
      if (machine.polls() == kEndPoll) {
        game.endCheck = machineCheck(machine);
        game.endView = readScreenView(machine.display);
        throw ProgramEnded{0};
      }
      if (play.lateJoinerAt != 0 && machine.polls() == play.lateJoinerAt) link.incoming.push_back(late.hello({}));
      if (machine.polls() % kActEvery != 0 || !machine.keyboard.empty()) return;
      const ScreenView view = readScreenView(machine.display);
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
      const std::optional<Press> press = pressFor(view);
      if (!press) return;
      if (press->machine == kOpener) {
        machine.deliver(InputEdge::keyPress(press->key));
      } else {
        link.incoming.push_back(remote.ask({InputEdge::keyPress(press->key)}));
        if (view.screen == Screen::board) ++game.remoteEdgesOnBoard;
      }
    };
    runUntilEnd();
    host.onPoll = nullptr;
    game.published = link.published;
    game.script = session.gameScript();
    game.dropped = session.dropped();
    return game;
  }
};

TEST_F(RoomSessionTest, TheOpenerGivesEachMachineItsOwnSeatsAndDropsWhatDoesNotFit) {
  const OpenerGame game = playOpener();
  ASSERT_EQ(game.endView.screen, Screen::board);
  ASSERT_EQ(game.endView.scores.size(), 2u);
  EXPECT_EQ(game.endView.scores[0].name == "ANN" || game.endView.scores[1].name == "ANN", true)
      << "the forged Z never reached seat 1's name";
  EXPECT_GT(game.remoteEdgesOnBoard, 3u) << "the remote machine played its turns";
  RoomDropCounts expected;
  expected.malformed = 1;
  expected.tooLong = 1;
  expected.notYours = 2;
  expected.outOfOrder = 1;
  expected.replayed = 1;
  expected.badReveal = 1;
  EXPECT_EQ(game.dropped, expected) << game.dropped.text();
  EXPECT_TRUE(game.waitedForTheReveal) << "no die was drawn before the remote's part of the round came";
  // The status says the room, who is in and whose input the screen waits for.
  const auto said = [&game](const std::string& words) {
    for (const std::string& line : game.statusLines) {
      if (line.find(words) != std::string::npos) return true;
    }
    return false;
  };
  EXPECT_TRUE(said("room abcde-fghij-kmnpq-rstuv: 2 in (opener, scripted)"));
  EXPECT_TRUE(said("waiting for scripted"));
  EXPECT_TRUE(said("your input"));
  EXPECT_TRUE(said("dropped 1 malformed, 1 too long, 2 not yours, 1 out of order, 1 replayed, 1 bad reveal"));
  // Every message reads back whole, however much came at once.
  for (const std::string& payload : game.published) {
    DecodedMessage m;
    EXPECT_EQ(readRoomMessage(payload, m), MessageReading::read) << payload.substr(0, 200);
  }
  // Every batch is numbered from 1 without a gap, and its edges lie within its polls.
  std::map<std::uint64_t, std::size_t> edgesAtPoll;
  std::uint64_t sequence = 0, finalPoll = 0;
  for (const DecodedMessage& log : messagesOfType(game.published, RoomMessageType::log)) {
    if (!log.to.empty()) continue;  // the catch-up for the remote machine, numbered on its own
    EXPECT_EQ(log.sequence, ++sequence);
    for (const LoggedEdge& edge : log.edges) {
      EXPECT_LE(edge.poll, log.poll);
      ++edgesAtPoll[edge.poll];
    }
    if (!log.edges.empty()) {
      EXPECT_GT(log.edges.front().poll, finalPoll) << "polls once final get nothing more";
    }
    finalPoll = std::max(finalPoll, log.poll);
  }
  std::size_t most = 0, total = 0;
  for (const auto& [poll, count] : edgesAtPoll) {
    most = std::max(most, count);
    total += count;
  }
  EXPECT_EQ(most, 64u) << "the flood was given 64 edges a poll";
  EXPECT_GT(total, 640u);
}

TEST_F(RoomSessionTest, TheRoomsGameAsAScriptReplaysHeadlessToTheSameScreen) {
  const OpenerGame game = playOpener();
  Script script;
  std::string error;
  // Played on past its last line to the poll where the room's game was ended.
  ASSERT_TRUE(parseScript(game.script + "wait 60000\n", "room.brax", script, error)) << error;
  pc().reset();
  resetGameState();
  ScriptHost replay(script, {});
  std::uint32_t endCheck = 0;
  ScreenView endView;
  replay.onPoll = [&](Pc& machine) {
    if (machine.polls() == kEndPoll) {
      endCheck = machineCheck(machine);
      endView = readScreenView(machine.display);
      throw ProgramEnded{0};
    }
  };
  EXPECT_EQ(replay.run([] { runProgram(); }), 0) << replay.failure();
  EXPECT_EQ(endView, game.endView);
  EXPECT_EQ(endCheck, game.endCheck) << "the same screen and the same count of dice";
}

/// What a follower made of the opener's messages, fed to it one at a time at its takes.
struct FollowerRun {
  std::uint32_t endCheck = 0;
  ScreenView endView;
  bool ranPast = false;
  bool stalled = false;
  RoomDropCounts dropped;
  bool caughtUpSeen = false;  // catchingUp() was true at some poll, and false again by the end
  std::vector<DecodedMessage> asks;  // what it asked the opener for
  std::string stopLine;
};

/// `atPoll`, when set, is called at every poll before the follower sees it (its host's input).
FollowerRun RoomSessionTest_followOpener(VirtualHost& host, const RoomRole& role, std::vector<DecodedMessage> fromOpener,
                                         const std::function<void(Pc&)>& atPoll = {}) {
  pc().reset();
  resetGameState();
  attachHost(host);
  // Written again by a scripted opener in a session of its own, its counters going up.
  ScriptedMachine opener{kOpener, kCode, keyOf(1), "sesamecc"};
  std::vector<RoomMessage> feed;
  std::vector<std::uint64_t> finalPolls;
  for (DecodedMessage& m : fromOpener) {
    m.session = opener.session;
    m.counter = ++opener.counter;
    feed.push_back(opener.wrap(m));
    const std::uint64_t before = finalPolls.empty() ? 0 : finalPolls.back();
    finalPolls.push_back(m.type == RoomMessageType::log ? std::max(before, m.poll) : before);
  }
  MemoryLink link;
  FollowerRun run;
  RoomSession::Hooks hooks;
  hooks.stopped = [&run](const std::string& line) {
    run.stopLine = line;
    throw ProgramEnded{1};
  };
  RoomSession follower(pc(), link, role, hooks);
  std::size_t fed = 0;
  int takesAtThisPoll = 0;
  std::uint64_t lastPoll = 0;
  link.onTake = [&] {
    // Nothing until its hello, the first message it sends.
    if (link.published.empty()) return;
    takesAtThisPoll = pc().polls() == lastPoll ? takesAtThisPoll + 1 : 0;
    lastPoll = pc().polls();
    if (fed == feed.size() && takesAtThisPoll > 1000) {
      run.stalled = true;  // held for a poll the log never covered

      throw ProgramEnded{1};
    }
    if (fed < feed.size()) link.incoming.push_back(feed[fed++]);
  };
  bool catchingUp = false;
  host.onPoll = [&](Pc& machine) {
    // A poll is reached once the one before it is covered by the log.
    const std::uint64_t covered = fed == 0 ? 0 : finalPolls[fed - 1];
    if (machine.polls() > covered + 1) run.ranPast = true;
    catchingUp = catchingUp || follower.catchingUp();
    if (machine.polls() == kEndPoll) {
      run.endCheck = machineCheck(machine);
      run.endView = readScreenView(machine.display);
      throw ProgramEnded{0};
    }
    if (atPoll) atPoll(machine);
  };
  try {
    runProgram();
  } catch (const ProgramEnded&) {
  }
  host.onPoll = nullptr;
  run.caughtUpSeen = catchingUp && !follower.catchingUp();
  run.dropped = follower.dropped();
  run.asks = messagesOfType(link.published, RoomMessageType::ask);
  return run;
}

// The remote machine reloads and comes back by a new hello: the opener's
// log, fed a batch at a time, brings it to the opener's screen, its dice
// from the log's finished rounds; it is never ahead of what the log covers.
/// A welcome for the remote machine and the opener's live batches, as a machine that rejoins gets them.
std::vector<DecodedMessage> rejoinFeed(const OpenerGame& game) {
  DecodedMessage welcome;
  welcome.type = RoomMessageType::welcome;
  welcome.to = kRemote;
  welcome.players = 2;
  welcome.seatOwners = {{1, kOpener}, {2, kRemote}};
  welcome.opener = kOpener;
  std::vector<DecodedMessage> fromOpener = {welcome};
  for (const DecodedMessage& log : messagesOfType(game.published, RoomMessageType::log)) {
    if (log.to.empty()) fromOpener.push_back(log);
  }
  return fromOpener;
}

RoomRole remoteRole() {
  RoomRole role;
  role.code = kCode;
  role.machineId = kRemote;
  role.diceKey = keyOf(2);
  role.seats = {2};
  return role;
}

TEST_F(RoomSessionTest, AMachineThatRejoinsReplaysTheLogToTheSameScreenAndNeverRunsPastIt) {
  const OpenerGame game = playOpener();
  const FollowerRun run = RoomSessionTest_followOpener(host, remoteRole(), rejoinFeed(game));
  EXPECT_FALSE(run.ranPast);
  EXPECT_FALSE(run.stalled);
  EXPECT_EQ(run.endView, game.endView);
  EXPECT_EQ(run.endCheck, game.endCheck);
  EXPECT_EQ(run.dropped.total(), 0) << run.dropped.text();
}

// The opener's stop ends the game on every machine with one line.
TEST_F(RoomSessionTest, AFollowerStopsWithOneLineWhenTheOpenerClosesTheRoom) {
  const OpenerGame game = playOpener();
  std::vector<DecodedMessage> fromOpener = rejoinFeed(game);
  fromOpener.resize(fromOpener.size() / 2);
  DecodedMessage stop;
  stop.type = RoomMessageType::stop;
  stop.why = "the opener closed the room";
  fromOpener.push_back(stop);
  const FollowerRun run = RoomSessionTest_followOpener(host, remoteRole(), fromOpener);
  EXPECT_EQ(run.stopLine, "brax: room " + kCode + ": stopped by the opener: the opener closed the room");
  EXPECT_FALSE(run.stalled);
}

// A follower's own keys never reach its game directly: where it may act
// (its seat's name prompt) they go to the opener as an ask, elsewhere (the
// opener's seat's prompt) nowhere.
TEST_F(RoomSessionTest, AFollowerAsksForItsOwnInputOnlyWhereItMayAct) {
  const OpenerGame game = playOpener();
  int pressedAtItsPrompt = 0, pressedAtTheOthers = 0;
  const FollowerRun run = RoomSessionTest_followOpener(host, remoteRole(), rejoinFeed(game), [&](Pc& machine) {
    if (machine.polls() % kActEvery != 5) return;
    const ScreenView view = readScreenView(machine.display);
    if (view.screen != Screen::setup || view.namePrompt == 0) return;
    ++(view.namePrompt == 2 ? pressedAtItsPrompt : pressedAtTheOthers);
    machine.deliver(InputEdge::keyPress("Q"));
  });
  ASSERT_GT(pressedAtItsPrompt, 0);
  ASSERT_GT(pressedAtTheOthers, 0);
  std::size_t asked = 0;
  for (const DecodedMessage& ask : run.asks) {
    for (const InputEdge& edge : ask.asked) asked += edge == InputEdge::keyPress("Q") ? 1 : 0;
  }
  EXPECT_EQ(asked, static_cast<std::size_t>(pressedAtItsPrompt));
  EXPECT_EQ(run.endView, game.endView) << "its own keys reached its game only through the log";
  EXPECT_EQ(run.endCheck, game.endCheck);
}

// A machine that comes in mid-game gets a welcome and the log so far in
// chunks addressed to it, then the live batches; it catches up and follows.
TEST_F(RoomSessionTest, AMachineThatComesInMidGameCatchesUpFromTheChunksAndFollows) {
  OpenerPlay play;
  play.lateJoinerAt = 2300;
  const OpenerGame game = playOpener(play);
  ASSERT_EQ(game.endView.screen, Screen::board);
  std::vector<DecodedMessage> fromOpener;
  std::size_t chunks = 0;
  for (const std::string& payload : game.published) {
    DecodedMessage m;
    ASSERT_EQ(readRoomMessage(payload, m), MessageReading::read);
    if (m.type == RoomMessageType::welcome && m.to == kLate) fromOpener.clear(), fromOpener.push_back(m);
    if (fromOpener.empty() || m.type != RoomMessageType::log || (!m.to.empty() && m.to != kLate)) continue;
    chunks += m.to == kLate ? 1 : 0;
    fromOpener.push_back(m);
  }
  ASSERT_FALSE(fromOpener.empty()) << "the opener welcomed the machine";
  EXPECT_GE(chunks, 2u) << "the log so far is more than one message holds";
  RoomRole role = remoteRole();
  role.machineId = kLate;
  role.diceKey = keyOf(3);
  role.seats = {};
  const FollowerRun run = RoomSessionTest_followOpener(host, role, fromOpener);
  EXPECT_FALSE(run.ranPast);
  EXPECT_FALSE(run.stalled);
  EXPECT_TRUE(run.caughtUpSeen);
  EXPECT_EQ(run.endView, game.endView);
  EXPECT_EQ(run.endCheck, game.endCheck);
  EXPECT_EQ(run.dropped.total(), 0) << run.dropped.text();
}

// Fingerprints that differ stop the room: one line, a stop for the others.
TEST_F(RoomSessionTest, AFingerprintThatDiffersStopsTheRoomWithOneLine) {
  OpenerPlay play;
  play.wrongCheck = true;
  const OpenerGame game = playOpener(play);
  EXPECT_EQ(game.stopLine, "brax: room " + kCode + ": this game and scripted's went different ways at poll 256");
  const std::vector<DecodedMessage> stops = messagesOfType(game.published, RoomMessageType::stop);
  ASSERT_EQ(stops.size(), 1u);
  EXPECT_EQ(stops[0].why, "went different ways at poll 256");
}

// A member that stops revealing holds the dice up only until the timeout:
// the opener logs it out from that round and the game goes on without it.
TEST_F(RoomSessionTest, AMemberThatNeverRevealsIsLoggedOutAfterTheTimeout) {
  OpenerPlay play;
  play.remoteSilentFrom = 3;
  play.revealTimeoutMs = 500;
  const OpenerGame game = playOpener(play);
  EXPECT_EQ(game.endView.screen, Screen::board) << "the game went on";
  std::vector<DiceMembershipChange> outs;
  for (const DecodedMessage& log : messagesOfType(game.published, RoomMessageType::log)) {
    for (const DiceMembershipChange& change : log.changes) {
      if (change.out) outs.push_back(change);
    }
  }
  ASSERT_EQ(outs.size(), 1u);
  EXPECT_EQ(outs[0].machine, kRemote);
  EXPECT_EQ(outs[0].fromRound, 3u);
}


// A computer seat sits in the opener's machine: its keys go into the log
// like the opener's own, and the opener's person is kept out of its turns by
// its gate, which the room's gate wraps. The room's game then replays
// headless with no computer at all.
TEST_F(RoomSessionTest, AComputerSeatInTheOpenersMachinePlaysThroughTheLog) {
  SeatPlan plan;
  std::string error;
  ASSERT_TRUE(parseSeatPlan("2:gentle", 2, plan, error)) << error;
  MemoryLink link;
  RoomRole role;
  role.opener = true;
  role.code = kCode;
  role.machineId = kOpener;
  role.diceKey = keyOf(1);
  role.seats = {1, 2};
  role.players = 2;
  std::string script;
  std::uint32_t endCheck = 0;
  std::vector<std::uint64_t> keptOut;  // polls where the person pressed in the computer's turn
  int computerTurns = 0;
  std::string lastTurn;
  bool gateGivenBack = false;
  {
    // Paced so that its turns last long enough for the person to press in them.
    ComputerSeats computer(pc(), SeatPlayer(plan, std::make_shared<SeatLevels>(plan)), 150);
    const ScopedPollWatch watchComputer(computer);
    {
      RoomSession session(pc(), link, role, {});
    host.onPoll = [&](Pc& machine) {
      if (machine.polls() == kEndPoll) {
        endCheck = machineCheck(machine);
        throw ProgramEnded{0};
      }
      if (machine.polls() % kActEvery != 0 || !machine.keyboard.empty()) return;
      const ScreenView view = readScreenView(machine.display);
      if (view.screen == Screen::setup && view.namePrompt != 1) return;  // the computer types its count and name
      const std::string turn = boardTurnName(view);
      if (turn != lastTurn && turn.rfind("CPU", 0) == 0) ++computerTurns;
      lastTurn = turn;
      if (turn.rfind("CPU", 0) == 0) {
        keptOut.push_back(machine.polls());
        machine.deliver(InputEdge::keyPress("r"));
        return;
      }
      const std::optional<Press> press = pressFor(view);
      if (press) machine.deliver(InputEdge::keyPress(press->key));
    };
      runUntilEnd();
      host.onPoll = nullptr;
      script = session.gameScript();
    }
    gateGivenBack = static_cast<bool>(pc().inputGate());
  }
  EXPECT_GE(computerTurns, 2);
  ASSERT_FALSE(keptOut.empty());
  for (std::uint64_t poll : keptOut) {
    EXPECT_EQ(script.find("at " + std::to_string(poll) + " key r\n"), std::string::npos) << "poll " << poll;
  }
  EXPECT_TRUE(gateGivenBack) << "the computer's gate is back once the room has gone";
  EXPECT_FALSE(pc().inputGate()) << "and no gate once the computer has gone";
  Script parsed;
  ASSERT_TRUE(parseScript(script + "wait 60000\n", "room.brax", parsed, error)) << error;
  pc().reset();
  resetGameState();
  ScriptHost replay(parsed, {});
  std::uint32_t replayedCheck = 0;
  replay.onPoll = [&](Pc& machine) {
    if (machine.polls() == kEndPoll) {
      replayedCheck = machineCheck(machine);
      throw ProgramEnded{0};
    }
  };
  EXPECT_EQ(replay.run([] { runProgram(); }), 0) << replay.failure();
  EXPECT_EQ(replayedCheck, endCheck);
}

// Messages handed to a session by pump alone, without a game running.
TEST_F(RoomSessionTest, AFollowerThatMissedTheOpenersNewSessionAsksForTheLogAgain) {
  MemoryLink link;
  RoomSession follower(pc(), link, remoteRole(), {});
  ScriptedMachine opener{kOpener, kCode, keyOf(1), "sesamecc"};
  follower.pump(0);  // its hello
  DecodedMessage welcome = opener.fresh(RoomMessageType::welcome);
  welcome.to = kRemote;
  welcome.players = 2;
  welcome.opener = kOpener;
  link.incoming.push_back(opener.wrap(welcome));
  follower.pump(1);
  opener.session = "sesamedd";  // the opener reconnected; its hello did not come here
  DecodedMessage log = opener.fresh(RoomMessageType::log);
  log.sequence = 1;
  link.incoming.push_back(opener.wrap(log));
  follower.pump(2);
  EXPECT_EQ(messagesOfType(link.published, RoomMessageType::hello).size(), 2u) << "a hello again, for a new welcome";
  EXPECT_EQ(follower.dropped().outOfOrder, 1);
}

TEST_F(RoomSessionTest, TheOpenerSendsTheLogAgainForARepeatedHelloOnlyOnceInAWhile) {
  MemoryLink link;
  RoomRole role;
  role.opener = true;
  role.code = kCode;
  role.machineId = kOpener;
  role.seats = {1};
  role.players = 2;
  RoomTiming timing;
  RoomSession session(pc(), link, role, {}, timing);
  ScriptedMachine remote{kRemote, kCode, keyOf(2)};
  const auto welcomes = [&link] { return messagesOfType(link.published, RoomMessageType::welcome).size(); };
  const double soon = timing.helloAgainMs / 4, later = timing.helloAgainMs;
  struct Step {
    double atMs;
    std::size_t welcomesAfter;
  };
  const Step steps[] = {{0, 1}, {soon, 1}, {later, 2}, {later + soon, 2}};
  for (const Step& step : steps) {
    link.incoming.push_back(remote.hello({2}));
    host.waitUntil(step.atMs);
    session.pump(step.atMs);
    EXPECT_EQ(welcomes(), step.welcomesAfter) << "at " << step.atMs << " ms";
  }
  remote.session = "sesamebb";  // a new session (a reload) is always answered
  link.incoming.push_back(remote.hello({2}));
  session.pump(later + soon);
  EXPECT_EQ(welcomes(), 3u);
}

TEST_F(RoomSessionTest, AFollowerLoggedOutOfTheDiceComesBackByAHelloOfANewSession) {
  MemoryLink link;
  RoomSession follower(pc(), link, remoteRole(), {});
  ScriptedMachine opener{kOpener, kCode, keyOf(1), "sesamecc"};
  follower.pump(0);
  DecodedMessage welcome = opener.fresh(RoomMessageType::welcome);
  welcome.to = kRemote;
  welcome.players = 2;
  welcome.opener = kOpener;
  link.incoming.push_back(opener.wrap(welcome));
  DecodedMessage log = opener.fresh(RoomMessageType::log);
  log.sequence = 1;
  log.changes = {{kRemote, 5, true, {}, ""}};
  link.incoming.push_back(opener.wrap(log));
  follower.pump(1);
  const std::vector<DecodedMessage> hellos = messagesOfType(link.published, RoomMessageType::hello);
  ASSERT_EQ(hellos.size(), 2u);
  EXPECT_NE(hellos[1].session, hellos[0].session);
  EXPECT_EQ(hellos[1].commitment, commitmentTo(kCode, kRemote, firstSecret(keyOf(2), hellos[1].session)));
}

}  // namespace
}  // namespace brax
