// Playing a recording into a live host: the same game as recorded, at the
// recorded pace when asked, and a recording that goes another way stopped
// with its line.

#include "app/recording/replay_feeder.h"

#include <gtest/gtest.h>

#include <regex>
#include <vector>

#include "game/state.h"
#include "support/machine_fixture.h"
#include "support/recorded_game.h"

namespace brax {
namespace {

class ReplayFeederTest : public testing::MachineTest {
 protected:
  /// Plays `text` on the virtual host until the recorded game's end poll.
  void play(const std::string& text, ReplayFeeder::Hooks hooks) {
    pc().reset();
    resetGameState();  // a new run of the program, as in a new process
    Script script;
    std::string error;
    ASSERT_TRUE(parseScript(text, "game.brax", script, error)) << error;
    ASSERT_TRUE(ReplayFeeder::playable(script, error)) << error;
    pc().random.fixSeed(*script.seed);
    feeder = std::make_unique<ReplayFeeder>(std::move(script), std::move(hooks));
    ScopedPollWatch watch(*feeder);
    host.onPoll = [](Pc& machine) {
      if (machine.polls() == testing::kRecordedGameEndPoll + 1) throw ProgramEnded{0};  // after its last check
    };
    EXPECT_THROW(runProgram(), ProgramEnded);
    host.onPoll = nullptr;
  }
  std::unique_ptr<ReplayFeeder> feeder;
};

TEST_F(ReplayFeederTest, ARecordedGamePlaysAgainToTheSameScreenAtItsPace) {
  const testing::RecordedGame game = testing::recordGame(host, 5);
  std::vector<double> paces;
  bool finished = false;
  std::string diverged;
  play(game.text, {[&paces](double ms) { paces.push_back(ms); }, [&](const std::string& m) { diverged = m; },
                   [&finished] { finished = true; }});
  EXPECT_EQ(diverged, "");
  EXPECT_TRUE(finished);
  EXPECT_TRUE(feeder->done());
  EXPECT_EQ(feeder->inputsGiven(), game.inputs);
  EXPECT_EQ(machineCheck(pc()), game.endCheck);
  // Each edge came alone, so each carries its time; but the one move, which
  // no read could use before the press, is written with that press.
  EXPECT_EQ(paces.size(), game.inputs - 1);
  EXPECT_TRUE(std::is_sorted(paces.begin(), paces.end()));
}

TEST_F(ReplayFeederTest, AReplayThatGoesAnotherWayIsStoppedWithItsLine) {
  const testing::RecordedGame game = testing::recordGame(host, 5);
  std::string diverged;
  bool finished = false;
  play(std::regex_replace(game.text, std::regex("\nseed 5\n"), "\nseed 6\n"),
       {nullptr, [&](const std::string& m) { diverged = m; }, [&finished] { finished = true; }});
  EXPECT_TRUE(std::regex_match(diverged, std::regex("game\\.brax:[0-9]+: the replay went another way: at poll [0-9]+ "
                                                    "the screen or the dice differ from the recording's")))
      << diverged;
  EXPECT_TRUE(finished);
  EXPECT_LT(feeder->inputsGiven(), game.inputs) << "nothing after the check that failed";
}

TEST_F(ReplayFeederTest, OnlyRecordedInputIsPlayable) {
  Script script;
  std::string error;
  ASSERT_TRUE(parseScript("seed 1\nat 5 key a\nkey b\n", "hand.brax", script, error));
  EXPECT_FALSE(ReplayFeeder::playable(script, error));
  EXPECT_EQ(error, "hand.brax:3: not recorded input (a recording has only at, after and check lines); "
                   "brax --script FILE plays it");
}

}  // namespace
}  // namespace brax
