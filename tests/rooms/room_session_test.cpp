// A room's session on the one machine of the process: the opener played
// against a scripted machine that owns seat 2 (its asks, its dice, and the
// bad messages a network may bring), then the same game joined afresh by a
// follower fed the opener's log a batch at a time.

#include "rooms/room_session.h"

#include <gtest/gtest.h>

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

struct OpenerGame {
  std::vector<std::string> published;
  std::uint32_t endCheck = 0;
  ScreenView endView;
  std::string script;
  RoomDropCounts dropped;
  std::size_t remoteEdgesOnBoard = 0;
  bool waitedForTheReveal = false;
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

  OpenerGame playOpener() {
    OpenerGame game;
    MemoryLink link;
    ScriptedMachine remote{kRemote, kCode, keyOf(2)};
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
    RoomSession session(pc(), link, role, {}, everyPoll);

    bool misbehaved = false;
    std::size_t seen = 0;
    std::vector<std::pair<double, std::uint64_t>> revealsDue;  // (due ms, round)
    std::uint64_t drawsAtFirstReveal = 0;
    link.onTake = [&] {
      for (; seen < link.published.size(); ++seen) {
        const std::vector<DecodedMessage> reveal = messagesOfType({link.published[seen]}, RoomMessageType::reveal);
        if (reveal.empty()) continue;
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
  EXPECT_EQ(game.dropped, expected) << game.dropped.text();
  EXPECT_TRUE(game.waitedForTheReveal) << "no die was drawn before the remote's part of the round came";
  // Every batch is numbered from 1 without a gap, and its edges lie within its polls.
  std::uint64_t sequence = 0, finalPoll = 0;
  for (const DecodedMessage& log : messagesOfType(game.published, RoomMessageType::log)) {
    if (!log.to.empty()) continue;  // the catch-up for the remote machine, numbered on its own
    EXPECT_EQ(log.sequence, ++sequence);
    for (const LoggedEdge& edge : log.edges) EXPECT_LE(edge.poll, log.poll);
    if (!log.edges.empty()) {
      EXPECT_GT(log.edges.front().poll, finalPoll) << "polls once final get nothing more";
    }
    finalPoll = std::max(finalPoll, log.poll);
  }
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

TEST_F(RoomSessionTest, AFollowerThatJoinsLateReplaysTheLogToTheSameScreenAndNeverRunsPastIt) {
  const OpenerGame game = playOpener();
  pc().reset();
  resetGameState();
  attachHost(host);
  // The opener's live batches, written again by a scripted opener in a session of its own.
  ScriptedMachine opener{kOpener, kCode, keyOf(1), "sesamecc"};
  std::vector<RoomMessage> batches;
  for (DecodedMessage log : messagesOfType(game.published, RoomMessageType::log)) {
    if (!log.to.empty()) continue;
    log.session = opener.session;
    log.counter = ++opener.counter + 1;
    batches.push_back(opener.wrap(log));
  }
  MemoryLink link;
  RoomRole role;
  role.code = kCode;
  role.machineId = kRemote;
  role.diceKey = keyOf(2);
  role.seats = {2};
  RoomSession follower(pc(), link, role, {});
  std::size_t fed = 0;
  std::uint64_t fedFinal = 0;
  bool welcomed = false;
  bool stalled = false;
  int takesAfterTheLast = 0;
  link.onTake = [&] {
    if (!welcomed && !messagesOfType(link.published, RoomMessageType::hello).empty()) {
      welcomed = true;
      DecodedMessage welcome;
      welcome.type = RoomMessageType::welcome;
      welcome.session = opener.session;
      welcome.counter = 1;
      welcome.to = kRemote;
      welcome.players = 2;
      welcome.seatOwners = {{1, kOpener}, {2, kRemote}};
      welcome.opener = kOpener;
      link.incoming.push_back(opener.wrap(welcome));
      return;
    }
    if (welcomed && fed == batches.size() && ++takesAfterTheLast > 1000) {
      stalled = true;  // held for a poll the log never covered
      throw ProgramEnded{1};
    }
    if (welcomed && fed < batches.size()) {
      DecodedMessage log;
      readRoomMessage(batches[fed].payload, log);
      fedFinal = log.poll;
      link.incoming.push_back(batches[fed++]);
    }
  };
  std::uint32_t endCheck = 0;
  ScreenView endView;
  bool ranPast = false;
  host.onPoll = [&](Pc& machine) {
    // A poll is reached once the one before it is covered by the log.
    if (machine.polls() > fedFinal + 1) ranPast = true;
    if (machine.polls() == kEndPoll) {
      endCheck = machineCheck(machine);
      endView = readScreenView(machine.display);
      throw ProgramEnded{0};
    }
  };
  runUntilEnd();
  host.onPoll = nullptr;
  EXPECT_FALSE(ranPast);
  EXPECT_FALSE(stalled);
  EXPECT_EQ(endView, game.endView);
  EXPECT_EQ(endCheck, game.endCheck);
  EXPECT_EQ(follower.dropped().total(), 0) << follower.dropped().text();
}

}  // namespace
}  // namespace brax
