// The invariant checker of random play and the fuzzer: a sound state passes,
// and every kind of broken state is named.

#include "tools/random_play/invariants.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "support/machine_fixture.h"

namespace brax::testing {
namespace {

using robustness::brokenInvariants;
using robustness::InvariantContext;

/// A sound state in the middle of a game of three: two dice taken.
GameState soundState() {
  GameState state;
  state.playerCount = 3;
  // Scores of 500, 1000 and 1500 for seats 1 to 3. The seats above playerCount keep their zeros,
  // as the checker demands.
  for (int i = 1; i <= 3; ++i) state.players[static_cast<std::size_t>(i)].score = static_cast<std::int16_t>(500 * i);
  // Slot 0 holds no die and must stay 0; the two zeros at the end are the dice taken.
  state.dice = {0, 2, 3, 4, 6, 0, 0};
  state.turnPhase = kPhaseMayRoll;
  state.turnPoints = 150;
  // diceLeft and keptSlot must add up to 7 during a game: here 4 + 3.
  state.diceLeft = 4;
  state.keptSlot = 3;
  state.currentPlayer = 2;
  return state;
}

class InvariantsTest : public MachineTest {
 protected:
  // Returns the checker's complaints, empty for a sound state. The context is new on each call, so
  // nothing carries over from an earlier check; the machine's pc() is checked along with the
  // state.
  std::vector<std::string> broken(const GameState& state, bool gameStarted = true) {
    InvariantContext context;
    context.gameStarted = gameStarted;
    return brokenInvariants(state, pc(), context);
  }
};

TEST_F(InvariantsTest, SoundStatesPass) {
  EXPECT_TRUE(broken(soundState()).empty());
  GameState hotDiceCleared = soundState();
  // 1 + 0 is not 7, so this pair passes only as an exception to the sum rule.
  hotDiceCleared.keptSlot = 1;
  hotDiceCleared.diceLeft = 0;
  EXPECT_TRUE(broken(hotDiceCleared).empty()) << "keptSlot 1 with diceLeft 0 follows hot dice";
  GameState allKept = soundState();
  allKept.keptSlot = 7;
  allKept.diceLeft = 0;
  EXPECT_TRUE(broken(allKept).empty());
  // Here 0 + 0 breaks the sum rule too, and passes because no game has started.
  EXPECT_TRUE(broken(GameState{}, false).empty()) << "the zeros of the start, before the first game";
  for (std::int16_t phase : {kPhaseStart, kPhaseTurnOver, kPhaseRolled, kPhaseMayRoll}) {
    GameState state = soundState();
    state.turnPhase = phase;
    EXPECT_TRUE(broken(state).empty()) << phase;
  }
}

// Each case spoils one field of a fresh sound state, so a single complaint is expected and no case
// can hide behind another.
TEST_F(InvariantsTest, EveryBrokenRuleIsNamed) {
  struct Case {
    const char* name;
    std::function<void(GameState&)> breakIt;
    // Part of the expected complaint, not the whole line: "turnPhase is 5" is enough.
    std::string says;
  };
  const Case cases[] = {
      {"dice[0] set", [](GameState& s) { s.dice[0] = 3; }, "dice[0] is 3, not 0"},
      {"face 7", [](GameState& s) { s.dice[4] = 7; }, "dice[4] is 7, outside 0..6"},
      {"negative face", [](GameState& s) { s.dice[6] = -1; }, "dice[6] is -1, outside 0..6"},
      {"phase 2", [](GameState& s) { s.turnPhase = 2; }, "turnPhase is 2, not 0, 1, 3 or 4"},
      {"phase 5", [](GameState& s) { s.turnPhase = 5; }, "turnPhase is 5"},
      {"negative turn points", [](GameState& s) { s.turnPoints = -50; }, "turnPoints is negative: -50"},
      {"negative score", [](GameState& s) { s.players[2].score = -32768; }, "players[2].score is negative"},
      {"pair 8", [](GameState& s) { s.keptSlot = 4; }, "diceLeft 4 + keptSlot 4 is not 7"},
      {"pair 6", [](GameState& s) { s.diceLeft = 3; }, "diceLeft 3 + keptSlot 3 is not 7"},
      {"zero slot in a game", [](GameState& s) { s.keptSlot = 0; }, "keptSlot 0 is not 7"},
      {"score above the players", [](GameState& s) { s.players[5].score = 100; },
       "players[5] is above playerCount 3 but has score 100 and finished 0"},
      {"flag above the players", [](GameState& s) { s.players[6].finished = 1; },
       "players[6] is above playerCount 3 but has score 0 and finished 1"},
  };
  for (const Case& c : cases) {
    GameState state = soundState();
    c.breakIt(state);
    const std::vector<std::string> lines = broken(state);
    // A second line would mean that one fault also trips an unrelated rule. The assertion also
    // guards lines[0] below.
    ASSERT_EQ(lines.size(), 1u) << c.name;
    EXPECT_NE(lines[0].find(c.says), std::string::npos) << c.name << ": " << lines[0];
  }
}

TEST_F(InvariantsTest, ThePairRuleWaitsForTheFirstGame) {
  GameState setup;  // the player setup: all turn variables still 0
  setup.playerCount = 2;
  EXPECT_TRUE(broken(setup, false).empty());
  // The same zeros are refused once the context says a game has started.
  EXPECT_FALSE(broken(setup, true).empty());
  InvariantContext context;
  robustness::updateContext(context, setup);
  EXPECT_FALSE(context.gameStarted);
  robustness::updateContext(context, soundState());
  EXPECT_TRUE(context.gameStarted);
  // Going back to the setup state must not clear the flag, or the sum rule would be switched off
  // again.
  robustness::updateContext(context, setup);
  EXPECT_TRUE(context.gameStarted) << "once started, for the rest of the program";
}

TEST_F(InvariantsTest, TheMouseDriversCounterAndLimitsAreChecked) {
  pc().mouse.call({.ax = 1});  // show: the counter goes from -1 to 0, never above
  // A second show would bring a plain counter to 1; it has to stay at 0.
  pc().mouse.call({.ax = 1});
  EXPECT_TRUE(broken(soundState()).empty());
  EXPECT_EQ(pc().mouse.visibility(), 0);
  // The driver holds the pointer inside its limits whatever the host feeds it.
  pc().mouse.call({.ax = 7, .cx = 111, .dx = 328});
  pc().mouse.call({.ax = 8, .cx = 239, .dx = 320});
  pc().mouse.moved(0, 0);
  EXPECT_TRUE(broken(soundState()).empty());
  // The pointer ends at the low end of both ranges, 111 of 111..328 and 239 of 239..320, not at 0,
  // 0.
  EXPECT_EQ(pc().mouse.x(), 111);
  EXPECT_EQ(pc().mouse.y(), 239);
}

}  // namespace
}  // namespace brax::testing
