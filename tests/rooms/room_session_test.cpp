// A room's session on the one machine of the process: the opener played
// against a scripted machine that owns seat 2 (its asks, its dice, and the
// bad messages a network may bring), then the same game joined afresh by a
// follower fed the opener's log a batch at a time.

#include "rooms/room_session.h"

#include <gtest/gtest.h>

#include <algorithm>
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
#include "support/room_game.h"
#include "support/room_link_fixture.h"

namespace brax {
namespace {

using namespace testing;  // the room game's names: kCode, kOpener, keyOf, pressFor, playOpenerGame, ...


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

  OpenerGame playOpener(const OpenerPlay& play = {}) { return testing::playOpenerGame(host, play); }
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
  std::vector<std::string> statusLines;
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
  hooks.status = [&run](const std::string& line) { run.statusLines.push_back(line); };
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
  welcome.seatOwners = {{1, kOpener}, {2, kRemote}};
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

/// The opener of a room of two seats, at seat 1.
RoomRole openerRole() {
  RoomRole role;
  role.opener = true;
  role.code = kCode;
  role.machineId = kOpener;
  role.seats = {1};
  role.players = 2;
  return role;
}

/// The opener's welcome to `to` in a room of two seats whose owners are `owners`.
RoomMessage welcomeFrom(ScriptedMachine& opener, const std::string& to,
                        std::map<int, std::string> owners = {{1, kOpener}, {2, kRemote}}) {
  DecodedMessage welcome = opener.fresh(RoomMessageType::welcome);
  welcome.to = to;
  welcome.players = 2;
  welcome.opener = opener.id;
  welcome.seatOwners = std::move(owners);
  return opener.wrap(welcome);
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

// A name's last letter and its Enter given at one poll (typed fast, or a
// batch that carried both): the name never shows whole at its prompt, yet
// each seat is its owner's on the playing order and the board, at the
// opener and at a follower, which asks for its own turn's keys there.
TEST_F(RoomSessionTest, ANamesLastLetterAndEnterAtOnePollStillNameItsSeat) {
  OpenerPlay play;
  play.lastLetterWithEnter = true;
  play.misbehave = false;
  const OpenerGame game = playOpener(play);
  ASSERT_EQ(game.endView.screen, Screen::board) << "stalled at " << screenName(game.endView.screen);
  EXPECT_GT(game.remoteEdgesOnBoard, 3u) << "the remote machine played its turns";
  EXPECT_GE(game.turns, 3);
  EXPECT_EQ(game.dropped.notYours, 0) << game.dropped.text();
  int asksInItsTurn = 0;
  const FollowerRun run = RoomSessionTest_followOpener(host, remoteRole(), rejoinFeed(game), [&](Pc& machine) {
    if (machine.polls() % kActEvery != 5) return;
    const ScreenView view = readScreenView(machine.display);
    if (boardTurnName(view) != "BOB") return;
    ++asksInItsTurn;
    machine.deliver(InputEdge::keyPress("X"));
  });
  EXPECT_EQ(run.endView, game.endView);
  ASSERT_GT(asksInItsTurn, 0);
  std::size_t asked = 0;
  for (const DecodedMessage& ask : run.asks) {
    for (const InputEdge& edge : ask.asked) asked += edge == InputEdge::keyPress("X") ? 1 : 0;
  }
  EXPECT_EQ(asked, static_cast<std::size_t>(asksInItsTurn)) << "the follower knew its seat's turn";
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
  EXPECT_EQ(run.stopLine, "brax: room abcde-fghij-kmnpq-rstuv: stopped by the opener: the opener closed the room");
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
  // It knows the others by the names the welcome gave, though it saw none of their hellos.
  EXPECT_NE(std::find(run.statusLines.begin(), run.statusLines.end(),
                      "room abcde-fghij-kmnpq-rstuv: 2 in (this machine, opener), catching up, waiting for opener"),
            run.statusLines.end());
  EXPECT_EQ(run.endView, game.endView);
  EXPECT_EQ(run.endCheck, game.endCheck);
  EXPECT_EQ(run.dropped.total(), 0) << run.dropped.text();
}

// Fingerprints that differ stop the room: one line, a stop for the others.
TEST_F(RoomSessionTest, AFingerprintThatDiffersStopsTheRoomWithOneLine) {
  OpenerPlay play;
  play.wrongCheck = true;
  const OpenerGame game = playOpener(play);
  EXPECT_EQ(game.stopLine, "brax: room abcde-fghij-kmnpq-rstuv: this game and scripted's went different ways at poll 256");
  const std::vector<DecodedMessage> stops = messagesOfType(game.published, RoomMessageType::stop);
  ASSERT_EQ(stops.size(), 1u);
  EXPECT_EQ(stops[0].why, "went different ways at poll 256");
}

/// The machines the opener's log took out of the dice, in log order.
std::vector<DiceMembershipChange> loggedOuts(const OpenerGame& game) {
  std::vector<DiceMembershipChange> outs;
  for (const DecodedMessage& log : messagesOfType(game.published, RoomMessageType::log)) {
    for (const DiceMembershipChange& change : log.changes) {
      if (change.out) outs.push_back(change);
    }
  }
  return outs;
}

// A member that stops revealing holds the dice up only until the timeout:
// the opener logs it out from that round and the game goes on without it.
TEST_F(RoomSessionTest, AMemberThatNeverRevealsIsLoggedOutAfterTheTimeout) {
  OpenerPlay play;
  play.remoteSilentFrom = 3;
  play.revealTimeoutMs = 500;
  const OpenerGame game = playOpener(play);
  EXPECT_EQ(game.endView.screen, Screen::board) << "the game went on";
  const std::vector<DiceMembershipChange> outs = loggedOuts(game);
  ASSERT_EQ(outs.size(), 1u);
  EXPECT_EQ(outs[0].machine, kRemote);
  EXPECT_EQ(outs[0].fromRound, 3u);
}

// A machine that leaves (its last will) before it reveals is out of the dice
// from that round at once: the room does not wait out the reveal timeout.
TEST_F(RoomSessionTest, AMachineThatLeavesIsOutOfTheDiceAtOnce) {
  OpenerPlay play;
  play.remoteGoneAt = 3;
  const OpenerGame game = playOpener(play);
  EXPECT_EQ(game.endView.screen, Screen::board) << "the game went on";
  const std::vector<DiceMembershipChange> outs = loggedOuts(game);
  ASSERT_EQ(outs.size(), 1u);
  EXPECT_EQ(outs[0].machine, kRemote);
  EXPECT_EQ(outs[0].fromRound, 3u);
  ASSERT_GE(game.goneWaitMs, 0) << "the remote never left";
  EXPECT_LT(game.goneWaitMs, 1000) << "the round waited for a machine that had left";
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
  link.incoming.push_back(welcomeFrom(opener, kRemote));
  follower.pump(1);
  opener.session = "sesamedd";  // the opener reconnected; its hello did not come here
  DecodedMessage log = opener.fresh(RoomMessageType::log);
  log.sequence = 1;
  link.incoming.push_back(opener.wrap(log));
  follower.pump(2);
  EXPECT_EQ(messagesOfType(link.published, RoomMessageType::hello).size(), 2u) << "a hello again, for a new welcome";
  EXPECT_EQ(follower.dropped().outOfOrder, 1);
}

// A machine that joins says on its status what it waits for until the
// opener answers (a wrong code looks just so), and then the room; a broker
// gone away is said too.
TEST_F(RoomSessionTest, AJoinerSaysItHasNoAnswerFromTheOpenerUntilItsWelcome) {
  MemoryLink link;
  std::vector<std::string> lines;
  RoomSession::Hooks hooks;
  hooks.status = [&lines](const std::string& line) { lines.push_back(line); };
  RoomSession follower(pc(), link, remoteRole(), hooks);
  ScriptedMachine opener{kOpener, kCode, keyOf(1), "sesamecc"};
  follower.pump(0);
  ASSERT_FALSE(lines.empty());
  EXPECT_NE(lines.back().find("joining: no answer from the room's opener yet (is the code right, its window open?)"),
            std::string::npos)
      << lines.back();
  link.incoming.push_back(welcomeFrom(opener, kRemote));
  follower.pump(1000);
  EXPECT_EQ(lines.back().find("joining"), std::string::npos) << lines.back();
  link.up = false;
  follower.pump(2000);
  EXPECT_NE(lines.back().find(", the broker does not answer: trying again"), std::string::npos) << lines.back();
}

// A machine that asks for seats the opener did not give it (another
// machine's, or beyond the room's count) stops with one line that says so,
// rather than follow a game whose seats it would press for in vain.
TEST_F(RoomSessionTest, AJoinerWhoseSeatsAreNotGivenItStopsWithOneLine) {
  struct Case {
    std::vector<int> seats;
    std::string says;
  };
  const Case cases[] = {
      {{2}, "seat 2 is another machine's"},
      {{2, 3}, "seat 2 is another machine's, seat 3 is beyond the room's 2 seats"},
  };
  for (const Case& c : cases) {
    MemoryLink link;
    std::string stopLine;
    RoomSession::Hooks hooks;
    hooks.stopped = [&stopLine](const std::string& line) { stopLine = line; };
    RoomRole role = remoteRole();
    role.seats = c.seats;
    RoomSession follower(pc(), link, role, hooks);
    ScriptedMachine opener{kOpener, kCode, keyOf(1), "sesamecc"};
    follower.pump(0);
    link.incoming.push_back(welcomeFrom(opener, kRemote, {{1, kOpener}, {2, kLate}}));
    follower.pump(1);
    EXPECT_EQ(stopLine, "brax: room abcde-fghij-kmnpq-rstuv: " + c.says +
                            "; join with seats nobody plays, or --room-seats none to follow the game");
  }
}

TEST_F(RoomSessionTest, TheOpenerSendsTheLogAgainForARepeatedHelloOnlyOnceInAWhile) {
  MemoryLink link;
  RoomTiming timing;
  RoomSession session(pc(), link, openerRole(), {}, timing);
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
  link.incoming.push_back(welcomeFrom(opener, kRemote));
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

// A seat is the first asker's while its machine is in the room, and free
// again once it has left: its person may come back on another machine.
TEST_F(RoomSessionTest, ASeatWhoseMachineLeftGoesToTheNextThatAsksForIt) {
  MemoryLink link;
  RoomSession session(pc(), link, openerRole(), {});
  ScriptedMachine remote{kRemote, kCode, keyOf(2)};
  ScriptedMachine other{kLate, kCode, keyOf(3)};
  const auto ownerOfSeat2InWelcomeTo = [&link](const std::string& to) {
    std::string owner;
    for (const DecodedMessage& welcome : messagesOfType(link.published, RoomMessageType::welcome)) {
      const auto found = welcome.seatOwners.find(2);
      if (welcome.to == to) owner = found == welcome.seatOwners.end() ? "" : found->second;
    }
    return owner;
  };
  link.incoming.push_back(remote.hello({2}));
  session.pump(0);
  link.incoming.push_back(other.hello({2}));
  session.pump(1000);
  EXPECT_EQ(ownerOfSeat2InWelcomeTo(kLate), kRemote) << "a seat taken by a machine in the room";
  link.incoming.push_back({kRemote, R"({"t":"gone"})"});
  other.session = "sesamecc";
  link.incoming.push_back(other.hello({2}));
  session.pump(4000);
  EXPECT_EQ(ownerOfSeat2InWelcomeTo(kLate), kLate) << "the seat of a machine that left";
  EXPECT_EQ(session.dropped().total(), 0) << session.dropped().text();
}

// A machine that vanishes is "left" by its last will, which the broker sends for it; nothing is dropped.
TEST_F(RoomSessionTest, ALastWillSaysTheMachineLeftAndAHelloThatItCameBack) {
  MemoryLink link;
  RoomSession session(pc(), link, openerRole(), {});
  ScriptedMachine remote{kRemote, kCode, keyOf(2)};
  link.incoming.push_back(remote.hello({2}));
  session.pump(0);
  link.incoming.push_back({kRemote, R"({"t":"gone"})"});
  session.pump(1000);
  EXPECT_NE(session.status().find("scripted left"), std::string::npos) << session.status();
  remote.session = "sesamebb";
  link.incoming.push_back(remote.hello({2}));
  session.pump(2000);
  EXPECT_NE(session.status().find("scripted came back"), std::string::npos) << session.status();
  EXPECT_EQ(session.dropped().total(), 0) << session.dropped().text();
}

// A machine whose hello asks for a seat the room cannot give it (another
// machine's, or beyond the count) stops at its welcome and leaves. It names
// itself by the seats it asked for, as the window does ("seat 2"): the others
// say it could not join, never "seat 2 left" as if seat 2's player had gone,
// and the opener takes it into no dice round it would stall.
TEST_F(RoomSessionTest, TheOpenerSaysAMachineWhoseSeatsItRefusedCouldNotJoinNotThatItLeft) {
  struct Case {
    std::vector<int> seats;
    bool byWill;  // it leaves by its last will (else by its gone)
    std::string says;
  };
  const std::string secondTaken = "a machine asking for seat 2 could not join: seat 2 is another machine's";
  const Case cases[] = {
      {{2}, true, secondTaken},
      {{2}, false, secondTaken},
      {{1, 3}, false,
       "a machine asking for seats 1, 3 could not join: seat 1 is another machine's, seat 3 is beyond the room's 2 seats"},
  };
  for (const Case& c : cases) {
    MemoryLink link;
    RoomRole role = openerRole();
    role.name = "opener";
    RoomSession session(pc(), link, role, {});
    ScriptedMachine remote{kRemote, kCode, keyOf(2)};
    ScriptedMachine asker{kLate, kCode, keyOf(3)};
    link.incoming.push_back(remote.hello({2}));
    link.incoming.push_back(asker.hello(c.seats, "seat 2"));
    session.afterPoll(pc(), 0);  // the log's first batch: who throws from the first round on
    EXPECT_NE(session.status().find(c.says), std::string::npos) << session.status();
    EXPECT_NE(session.status().find("2 in (opener, scripted)"), std::string::npos) << session.status();
    link.incoming.push_back(c.byWill ? RoomMessage{kLate, R"({"t":"gone"})"}
                                     : asker.wrap(asker.fresh(RoomMessageType::gone)));
    session.pump(1000);
    EXPECT_EQ(session.status().find(" left"), std::string::npos) << session.status();
    EXPECT_NE(session.status().find(c.says), std::string::npos) << session.status();
    EXPECT_EQ(session.dropped().total(), 0) << session.dropped().text();
    for (const DecodedMessage& log : messagesOfType(link.published, RoomMessageType::log)) {
      for (const DiceMembershipChange& change : log.changes) {
        EXPECT_NE(change.machine, kLate) << "the refused machine was taken into the dice from round " << change.fromRound;
      }
    }
  }
}

// A follower learns what the opener answered another machine's hello from
// the welcome to it, which comes to every machine of the room; a machine it
// saw ask but never saw answered has left with seats it only asked for.
// A hello heard before this machine's welcome, of a machine the welcome
// does not know (its hello reached the opener after this machine's), starts
// that machine's session here all the same: what it sends later is taken,
// not dropped as out of order. Where the welcome names the machine's session,
// the opener's word is kept over an older hello.
TEST_F(RoomSessionTest, AHelloHeardBeforeTheWelcomeIsTakenAfterItUnlessTheWelcomeKnowsTheMachine) {
  struct Case {
    const char* welcomeKnows;  // the watcher's session the welcome names, or "" for none
    const char* sendsFrom;     // the session of the watcher's check after the welcome
  };
  for (const Case c : {Case{"", "sesameaa"}, Case{"sesamedd", "sesamedd"}}) {
    MemoryLink link;
    RoomSession follower(pc(), link, remoteRole(), {});
    ScriptedMachine opener{kOpener, kCode, keyOf(1), "sesamecc"};
    ScriptedMachine watcher{kLate, kCode, keyOf(3)};  // session sesameaa
    follower.pump(0);  // its hello
    link.incoming.push_back(watcher.hello({}, "watcher"));
    follower.pump(500);
    DecodedMessage welcome = opener.fresh(RoomMessageType::welcome);
    welcome.to = kRemote;
    welcome.players = 2;
    welcome.opener = kOpener;
    welcome.seatOwners = {{1, kOpener}, {2, kRemote}};
    if (*c.welcomeKnows != '\0') welcome.knownSessions[kLate] = {c.welcomeKnows, 5};
    link.incoming.push_back(opener.wrap(welcome));
    follower.pump(1000);
    watcher.session = c.sendsFrom;
    watcher.counter = 6;
    DecodedMessage check = watcher.fresh(RoomMessageType::check);
    check.poll = 256;
    check.fingerprint = 1;
    link.incoming.push_back(watcher.wrap(check));
    follower.pump(2000);
    EXPECT_EQ(follower.dropped().total(), 0) << c.welcomeKnows << ": " << follower.dropped().text();
    EXPECT_NE(follower.status().find("3 in (this machine, the opener, "), std::string::npos) << follower.status();
  }
}

TEST_F(RoomSessionTest, AFollowerSaysWhatTheOpenerAnsweredAMachineThatAskedForATakenSeat) {
  struct Case {
    bool welcomeSeen;
    std::string saysAfterAsking, saysAfterLeaving, neverSays;
  };
  const std::string refused = "a machine asking for seat 2 could not join: seat 2 is another machine's";
  const Case cases[] = {
      {true, refused, refused, " left"},
      {false, "3 in (this machine, the opener, seat 2)", "a machine asking for seat 2 left", ", seat 2 left"},
  };
  for (const Case& c : cases) {
    MemoryLink link;
    RoomSession follower(pc(), link, remoteRole(), {});
    ScriptedMachine opener{kOpener, kCode, keyOf(1), "sesamecc"};
    ScriptedMachine asker{kLate, kCode, keyOf(3)};
    follower.pump(0);  // its hello
    link.incoming.push_back(welcomeFrom(opener, kRemote));
    follower.pump(1000);
    link.incoming.push_back(asker.hello({2}, "seat 2"));
    if (c.welcomeSeen) link.incoming.push_back(welcomeFrom(opener, kLate));
    follower.pump(2000);
    EXPECT_NE(follower.status().find(c.saysAfterAsking), std::string::npos) << follower.status();
    link.incoming.push_back({kLate, R"({"t":"gone"})"});
    follower.pump(3000);
    EXPECT_NE(follower.status().find(c.saysAfterLeaving), std::string::npos) << follower.status();
    EXPECT_EQ(follower.status().find(c.neverSays), std::string::npos) << follower.status();
    EXPECT_EQ(follower.dropped().total(), 0) << follower.dropped().text();
  }
}

}  // namespace
}  // namespace brax
