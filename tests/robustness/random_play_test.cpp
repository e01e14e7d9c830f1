// The random-play driver's parts: the same seed plays the same program, a
// recorded program replays poll for poll through the script host, a broken
// state is caught at the next poll, fuzz bytes are used up as choices, and a
// whole game played from the keyboard alone replays in the real binary.

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "game/main_flow.h"
#include "game/state.h"
#include "platform/pc.h"
#include "platform/poll_watch.h"
#include "platform/script_language/script_writer.h"
#include "support/binary_run.h"
#include "tools/random_play/choice_source.h"
#include "tools/random_play/play_host.h"
#include "tools/random_play/program_run.h"
#include "tools/random_play/reproducer.h"

namespace brax::robustness {
namespace {

PlayLimits shortLimits() {
  PlayLimits limits;
  limits.programMs = 20 * 60 * 1000.0;
  return limits;
}

std::vector<std::string> lines(const std::vector<RecordedInput>& inputs) {
  std::vector<std::string> text;
  for (const RecordedInput& input : inputs) {
    text.push_back(std::to_string(input.atMs) + " " + scriptCommand(input.edge, LeftButtonWord::named));
  }
  return text;
}

TEST(RandomPlayTest, TheSameSeedPlaysTheSameProgram) {
  const ProgramReport first = runRandomProgram(11, shortLimits());
  const ProgramReport again = runRandomProgram(11, shortLimits());
  EXPECT_EQ(lines(first.inputs), lines(again.inputs));
  EXPECT_EQ(first.polls, again.polls);
  EXPECT_EQ(first.digestAtLastInput, again.digestAtLastInput);
  const ProgramReport other = runRandomProgram(12, shortLimits());
  EXPECT_NE(lines(first.inputs), lines(other.inputs));
}

TEST(RandomPlayTest, ItsInputReachesTheMachinesWatchersAsEveryHostsDoes) {
  // Delivered through Pc::deliver: a recorder or a narrator watching random
  // play sees every input it gives, in order.
  struct Seen : PollWatcher {
    void afterPoll(const Pc&, double) override {}
    void inputDelivered(const Pc&, const InputEdge& edge) override { edges.push_back(edge); }
    std::vector<InputEdge> edges;
  } seen;
  ProgramReport report;
  {
    const ScopedPollWatch watch(seen);
    report = runRandomProgram(5, shortLimits());
  }
  ASSERT_FALSE(report.inputs.empty());
  ASSERT_EQ(seen.edges.size(), report.inputs.size());
  for (std::size_t i = 0; i < seen.edges.size(); ++i) EXPECT_EQ(seen.edges[i], report.inputs[i].edge) << i;
}

TEST(RandomPlayTest, RecordedProgramsReplayPollForPollInTheScriptHost) {
  for (std::uint64_t seed : {1, 2, 3, 4}) {
    const ProgramReport report = runRandomProgram(seed, shortLimits());
    ASSERT_FALSE(report.broken) << seed << ": " << report.broken->broken.front();
    ASSERT_FALSE(report.inputs.empty()) << seed;
    const double end = report.inputs.back().atMs;
    const std::string script = reproducerScript({"seed " + std::to_string(seed)}, report.inputs, end);
    const ReplayOutcome again = replay(script, report.setup, report.pollOfLastInput);
    ASSERT_TRUE(again.parsed) << again.error;
    ASSERT_TRUE(again.digest.has_value()) << seed << ": the replay ended after " << again.polls << " polls";
    EXPECT_EQ(*again.digest, report.digestAtLastInput) << seed << ": the replay went another way";
  }
}

TEST(RandomPlayTest, ABrokenStateIsCaughtAtTheNextPoll) {
  RandomChoices choices(5);
  PlayStyle style;
  style.chaosPercent = 0;
  InputPlayer player(choices, style);
  PlayHost host(player, choices, shortLimits());
  pc().reset();
  pc().random.fixSeed(5);
  resetGameState();
  attachHost(host);
  constexpr double kFaultAtMs = 5000;
  std::size_t pollsBeforeFault = 0;
  host.onTime = [&](double ms) {
    if (ms < kFaultAtMs || game.turnPoints < 0) return;
    game.turnPoints = -7;
    pollsBeforeFault = host.observer().polls();
  };
  try {
    runProgram();
    FAIL() << "the program went on with negative turn points";
  } catch (const InvariantBroken& broken) {
    EXPECT_GE(broken.atMs, kFaultAtMs);
    EXPECT_EQ(broken.poll, pollsBeforeFault + 1) << "the first poll after the fault";
    ASSERT_EQ(broken.broken.size(), 1u);
    EXPECT_EQ(broken.broken[0], "turnPoints is negative: -7");
  }
  host.onTime = nullptr;
}

TEST(RandomPlayTest, FuzzBytesAreUsedUpOneChoiceAtATime) {
  const std::uint8_t bytes[] = {7, 200, 1, 2};
  ByteChoices choices(bytes, sizeof bytes);
  EXPECT_FALSE(choices.exhausted());
  EXPECT_EQ(choices.pick(5), 2u);               // 7 % 5
  EXPECT_EQ(choices.pick(1000), (200u * 256 + 1) % 1000) << "two bytes for more than 256 choices";
  EXPECT_EQ(choices.pick(256), 2u);
  EXPECT_TRUE(choices.exhausted());
  EXPECT_EQ(choices.pick(9), 0u) << "an empty input chooses 0";
  ByteChoices empty(nullptr, 0);
  EXPECT_TRUE(empty.exhausted());
}

// A whole game without a mouse: the program is played in process, its input
// written as a script with a state dump at the closing screen, and the real
// binary given --no-mouse and the seed must reach the same end.
TEST(RandomPlayTest, AWholeGameFromTheKeyboardReplaysInTheBinary) {
  RandomChoices choices(21);
  RunSetup setup;
  setup.mouse = false;
  setup.diceSeed = 2121;
  PlayStyle style;
  style.chaosPercent = 0;
  style.playAgainPercent = 0;
  style.mouse = false;
  const ProgramReport report = runProgramWith(choices, setup, style, shortLimits());
  ASSERT_EQ(report.end, ProgramReport::End::ended);
  ASSERT_EQ(report.games, 1u);
  ASSERT_GE(report.inputs.size(), 2u);
  for (const RecordedInput& input : report.inputs) ASSERT_EQ(input.edge.kind, InputEdge::Kind::key);
  const int bestScore = [] {
    int best = 0;
    for (const PlayerRecord& p : game.players) best = std::max<int>(best, p.score);
    return best;
  }();
  ASSERT_GE(bestScore, 10000);

  // Every input but the key that leaves the closing screen, then the dump, then that key.
  std::vector<RecordedInput> beforeLastKey(report.inputs.begin(), report.inputs.end() - 1);
  const std::string script = reproducerScript({"a whole game without a mouse"}, beforeLastKey,
                                              beforeLastKey.back().atMs) +
                             "state end.json\nkey Enter\n";
  testing::TempFolder folder;
  std::ofstream(folder / "game.script") << script;
  const testing::BinaryOutcome outcome =
      testing::runBrax(folder, {"--script", "game.script", "--no-mouse", "--seed", std::to_string(setup.diceSeed)});
  ASSERT_EQ(outcome.exitCode, 0) << outcome.err;
  const nlohmann::json state = nlohmann::json::parse(testing::fileText(folder / "end.json"));
  EXPECT_EQ(state["screenMode"], "text") << "the closing screen";
  EXPECT_EQ(state["mouse"]["present"], false);
  EXPECT_EQ(state["players"][0]["score"], bestScore) << "the winner stands first, with the same score";
  EXPECT_EQ(state["playerCount"], game.playerCount);
}

}  // namespace
}  // namespace brax::robustness
