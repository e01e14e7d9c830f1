// Computer seats in whole programs on the script host's virtual clock: a
// game they play by themselves, the honesty of their choices, their input
// recorded and replayed without them, and the people's input kept out of
// their turns.

#include "app/computer/computer_seats.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "app/computer/seat_levels.h"
#include "app/narrator/narrator.h"
#include "app/recording/recorder.h"
#include "game/main_flow.h"
#include "game/rules.h"
#include "game/state.h"
#include "platform/machine_check.h"
#include "platform/pc.h"
#include "platform/poll_watch.h"
#include "platform/script/script_host.h"
#include "platform/script_language/script_reader.h"

namespace brax {
namespace {

/// What a game run showed: the narrator's lines and the seats' sayings, the
/// screen each key answered and the key, the last screen, the recording.
struct SeatRun {
  int exitCode = -1;
  std::vector<std::string> lines;
  std::vector<std::pair<ScreenView, std::string>> keys;
  ScreenView lastView;
  std::vector<std::uint8_t> lastPixels;
  std::string recording;
};

/// Notes every key given with the screen it answered, and the last screen.
class Witness : public PollWatcher {
 public:
  explicit Witness(SeatRun& run) : run_(run) {}
  void afterPoll(const Pc& pc, double) override { run_.lastView = readScreenView(pc.display); }
  void inputDelivered(const Pc& pc, const InputEdge& edge) override {
    if (edge.kind == InputEdge::Kind::key) run_.keys.emplace_back(readScreenView(pc.display), edge.key);
  }

 private:
  SeatRun& run_;
};

std::vector<std::uint8_t> pixelsOf(const Display& display) {
  std::vector<std::uint8_t> pixels;
  for (int y = 0; y < kScreenHeight; ++y) {
    for (int x = 0; x < kScreenWidth; ++x) pixels.push_back(static_cast<std::uint8_t>(display.pixel(x, y)));
  }
  return pixels;
}

/// Runs the program with `script` and seed 11, the computer playing `seats`
/// (none when empty) with `players` typed by it.
SeatRun play(const std::string& seats, int players, const std::string& script,
             const SeatLevels::TableSource& tables = nullptr, double paceMs = ComputerSeats::kDefaultPaceMs) {
  pc().reset();
  pc().mouse.setPresent(true);
  resetGameState();
  pc().random.fixSeed(11);
  Script parsed;
  std::string error;
  EXPECT_TRUE(parseScript(script, "test.brax", parsed, error)) << error;
  ScriptHost host(parsed, {});
  SeatRun run;
  Narrator narrator;
  narrator.addListener([&run](const std::string& line, double) { run.lines.push_back(line); });
  Recorder recorder([&run](const std::string& lines) {
    run.recording += lines;
    return true;
  });
  Witness witness(run);
  std::unique_ptr<ComputerSeats> computer;
  if (!seats.empty()) {
    SeatPlan plan;
    EXPECT_TRUE(parseSeatPlan(seats, players, plan, error)) << error;
    auto levels = tables ? std::make_shared<SeatLevels>(plan, tables) : std::make_shared<SeatLevels>(plan);
    computer = std::make_unique<ComputerSeats>(pc(), SeatPlayer(plan, std::move(levels)), paceMs);
    computer->addListener([&run](const std::string& line, double) { run.lines.push_back(line); });
  }
  {
    // The seats watch first, as in the hosts: the recorder then sees their
    // input at the poll it is given, as a replay gives it.
    std::unique_ptr<ScopedPollWatch> watchComputer;
    if (computer) watchComputer = std::make_unique<ScopedPollWatch>(*computer);
    const ScopedPollWatch watchNarrator(narrator);
    const ScopedPollWatch watchRecorder(recorder);
    const ScopedPollWatch watchWitness(witness);
    run.exitCode = host.run([] { runProgram(); });
    recorder.finish(pc());
  }
  run.lastPixels = pixelsOf(pc().display);
  EXPECT_EQ(host.failure(), "");
  return run;
}

bool said(const SeatRun& run, const std::string& part) {
  return std::any_of(run.lines.begin(), run.lines.end(),
                     [&](const std::string& line) { return line.find(part) != std::string::npos; });
}

// Two computer seats play a whole game by themselves, from the title to
// "Play again?", which waits for a person; made once for the tests below.
class SeatsAloneTest : public ::testing::Test {
 protected:
  // Two gentle seats without pauses: a whole game of decisions that cost next
  // to nothing in few polls, so it stays quick in the sanitizers' build too
  // (the levels that solve their turns play in the tests below, and whole
  // games against each level in the window's and the page's tests).
  static void SetUpTestSuite() { alone = std::make_unique<SeatRun>(play("1:gentle,2:gentle", 2, "", nullptr, 0)); }
  static void TearDownTestSuite() { alone.reset(); }
  static std::unique_ptr<SeatRun> alone;
};
std::unique_ptr<SeatRun> SeatsAloneTest::alone;

TEST_F(SeatsAloneTest, PlayTheirOwnGameToPlayAgainAndSayWhatTheyChoose) {
  EXPECT_EQ(alone->exitCode, 0);
  EXPECT_EQ(alone->lastView.screen, Screen::playAgain);
  EXPECT_TRUE(alone->lastView.winnerShown);
  ASSERT_EQ(alone->lastView.scores.size(), 2u);
  EXPECT_TRUE(rules::finishes(alone->lastView.scores[0].score)) << "the winner stands first";
  EXPECT_TRUE(said(*alone, "Player 1 is CPUEASY."));
  EXPECT_TRUE(said(*alone, "Player 2 is CPUEASYB."));
  EXPECT_TRUE(said(*alone, "CPUEASY keeps "));
  EXPECT_TRUE(said(*alone, ", throws on."));
  EXPECT_TRUE(said(*alone, ", accepts."));
}

TEST_F(SeatsAloneTest, ChoicesAreAFunctionOfTheScreensAlone) {
  // A fresh player shown any of the screens, in any order, presses the same
  // key: it reads nothing but the screen (its API takes nothing else) and
  // keeps no memory, so the dice to come and the game's state cannot sway it.
  SeatPlan plan;
  std::string error;
  ASSERT_TRUE(parseSeatPlan("1:gentle,2:gentle", 2, plan, error));
  SeatPlayer fresh(plan, std::make_shared<SeatLevels>(plan));
  ASSERT_GT(alone->keys.size(), 50u);
  for (auto at = alone->keys.rbegin(); at != alone->keys.rend(); ++at) {
    const std::optional<SeatPress> press = fresh.next(at->first);
    ASSERT_TRUE(press.has_value()) << screenName(at->first.screen);
    ASSERT_EQ(press->key, at->second) << screenName(at->first.screen);
  }
}

TEST_F(SeatsAloneTest, TheirRecordingReplaysWithoutTheComputer) {
  // The recording (its checks of the screen and the dice about once a
  // second included) replays to the same last screen with no seats at all.
  const SeatRun replay = play("", 0, alone->recording);
  EXPECT_EQ(replay.exitCode, 0);
  EXPECT_EQ(replay.lastView.screen, Screen::playAgain);
  EXPECT_TRUE(replay.lastPixels == alone->lastPixels) << "the replay's last screen differs";
  // Recorded again, the replay gives every input at the same poll and every
  // check of the screen and the dice the same; only the times of play
  // (@MS, for --replay's pace) may differ by the clock's quiet polls.
  const auto withoutTimes = [](const std::string& text) { return std::regex_replace(text, std::regex("@[0-9]+"), ""); };
  EXPECT_EQ(withoutTimes(replay.recording), withoutTimes(alone->recording));
}

// A person (seat 1) against the computer (seat 2): ANN throws a 6 for the
// order and starts; her first throw is 1 1 1 3 4 5, she takes the ones and
// accepts 1000; then the computer's turn. The script's later steps wait
// until the screen is the people's again, except after `wait`.
constexpr const char* kAnnFirst =
    "key x\n"
    "type ANN\n"
    "key Enter\n"
    "random 0.95 0.1\n"
    "key Space\n"
    "key Space\n"
    "key Space\n"
    "random 0.05 0.05 0.05 0.5 0.7 0.9\n"
    "key r\n"
    "key 1\n"
    "key a\n";

TEST(ComputerSeatsTest, ThePeoplesKeysAndClicksDoNotActInItsTurn) {
  const SeatRun quiet = play("2:steady", 2, std::string(kAnnFirst) + "key r\n");
  // The same, with keys and a click on ACCEPT given in the middle of its turn
  // (a step after `wait` runs at its time, settled or not).
  const SeatRun meddled = play("2:steady", 2,
                               std::string(kAnnFirst) +
                                   "wait 1000\nkey a\nwait 100\nkey r\nwait 100\nkey 3\nwait 100\nclick 227 28\nkey r\n");
  EXPECT_TRUE(said(quiet, "CPUCALM's turn."));
  // The junk never reached the game: every key it read was the computer's or ANN's own.
  std::vector<std::string> quietKeys, meddledKeys;
  for (const auto& key : quiet.keys) quietKeys.push_back(key.second);
  for (const auto& key : meddled.keys) meddledKeys.push_back(key.second);
  EXPECT_EQ(meddledKeys, quietKeys);
  EXPECT_EQ(meddled.lines, quiet.lines);
}

TEST(ComputerSeatsTest, QOpensTheQuitDialogForThePeopleInItsTurn) {
  const SeatRun run = play("2:steady", 2, std::string(kAnnFirst) + "wait 1000\nkey q\nkey n\nkey r\n");
  const auto question = std::find_if(run.lines.begin(), run.lines.end(),
                                     [](const std::string& line) { return line.find("ARE YOU SURE?") != std::string::npos; });
  ASSERT_NE(question, run.lines.end()) << "Q in the computer's turn asks the people";
  const auto computerTurn = std::find_if(run.lines.begin(), run.lines.end(), [](const std::string& line) {
    return line.rfind("CPUCALM's turn.", 0) == 0;
  });
  EXPECT_LT(computerTurn, question) << "asked in the computer's turn";
  // The dialog was the people's to answer: N went back, and the computer played on.
  EXPECT_TRUE(std::any_of(question, run.lines.end(),
                          [](const std::string& line) { return line.find("CPUCALM") != std::string::npos; }));
}

TEST(ComputerSeatsTest, ASeatWhoseTableIsRefusedGoesToThePeople) {
  // The page's fetch failed or its table failed its check: the perfect seat
  // waits for none, makes no move, and its turn waits for a person.
  const SeatRun run = play("1:perfect,2:gentle", 2, "", [] { return SeatLevels::TableState{nullptr, true}; });
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.lastView.screen, Screen::board);
  ASSERT_GE(run.lastView.turnPlayer, 1);
  EXPECT_EQ(run.lastView.scores[static_cast<std::size_t>(run.lastView.turnPlayer - 1)].name, "CPUBEST");
  EXPECT_FALSE(said(run, "CPUBEST keeps"));
  EXPECT_FALSE(said(run, "working out its table"));
}

}  // namespace
}  // namespace brax
