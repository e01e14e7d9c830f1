// The game's fields of a state dump.

#include "app/state_json.h"

#include <gtest/gtest.h>

namespace brax {
namespace {

// The state counts its players from 1 and the dump from 0, so players[1] comes out as the first
// element. All six records are dumped whatever the count: with playerCount 3 the last still
// appears, with an empty name and zeros.
TEST(StateJsonTest, EveryFieldByItsNameWithAllSixRecords) {
  GameState state;
  state.playerCount = 3;
  state.players[1] = {"ANN     ", 1250, 0};
  state.players[2] = {"BOB     ", 10050, 1};
  state.players[3] = {"CY\x81     ", -5, 0};  // a code page 437 letter in a name
  state.dice = {0, 1, 5, 5, 2, 0, 0};
  state.turnPhase = kPhaseMayRoll;
  state.turnPoints = 200;
  state.diceLeft = 3;
  state.currentPlayer = 2;
  state.bustPending = 0;
  state.straightRolled = 1;
  state.keptSlot = 4;
  state.pickScored = 1;
  nlohmann::json json = {{"clockMs", 5}};
  addGameFields(state, json);
  EXPECT_EQ(json["clockMs"], 5) << "the platform's fields stay";
  EXPECT_EQ(json["playerCount"], 3);
  ASSERT_EQ(json["players"].size(), 6u);
  EXPECT_EQ(json["players"][0], nlohmann::json({{"name", "ANN     "}, {"score", 1250}, {"finished", 0}}));
  EXPECT_EQ(json["players"][1], nlohmann::json({{"name", "BOB     "}, {"score", 10050}, {"finished", 1}}));
  // The name's byte 0x81 has to be converted to the UTF-8 form of its letter; left raw, it would
  // make dump() throw below.
  EXPECT_EQ(json["players"][2]["name"], "CY\u00fc     ");
  EXPECT_EQ(json["players"][2]["score"], -5);
  EXPECT_EQ(json["players"][5], nlohmann::json({{"name", ""}, {"score", 0}, {"finished", 0}}));
  // Unlike the players, the dice keep their place 0, so die 1 stays at index 1.
  EXPECT_EQ(json["dice"], nlohmann::json({0, 1, 5, 5, 2, 0, 0}));
  EXPECT_EQ(json["turnPhase"], 4);
  EXPECT_EQ(json["turnPoints"], 200);
  EXPECT_EQ(json["diceLeft"], 3);
  EXPECT_EQ(json["currentPlayer"], 2);
  EXPECT_EQ(json["bustPending"], 0);
  EXPECT_EQ(json["straightRolled"], 1);
  EXPECT_EQ(json["keptSlot"], 4);
  EXPECT_EQ(json["pickScored"], 1);
  EXPECT_NO_THROW(json.dump()) << "valid UTF-8 throughout";
}

// The game is a single global, so it is reset first for a known start and again at the end to
// leave nothing behind.
TEST(StateJsonTest, TheOneGameStateIsWhatAddGameStateDumps) {
  resetGameState();
  game.playerCount = 5;
  game.dice[6] = 6;
  nlohmann::json json;
  addGameState(json);
  EXPECT_EQ(json["playerCount"], 5);
  EXPECT_EQ(json["dice"][6], 6);
  resetGameState();
}

}  // namespace
}  // namespace brax
