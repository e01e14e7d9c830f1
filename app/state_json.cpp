/*
 * Copies a GameState into the caller's JSON object, replacing the keys it sets and leaving others
 * alone. addGameState does this for the global game, which it only reads.
 */
#include "app/state_json.h"

#include "platform/script/screen_text.h"

namespace brax {

namespace {
/// Names are code page 437 text, as typed; JSON strings are UTF-8.
std::string utf8Name(const std::string& name) {
  std::string out;
  // Where char is signed, codes from 128 up are negative: without the cast, 130 would arrive as
  // -126.
  for (char c : name) out += utf8ForCode(static_cast<std::uint8_t>(c));
  return out;
}
}  // namespace

void addGameFields(const GameState& state, nlohmann::json& json) {
  json["playerCount"] = state.playerCount;
  nlohmann::json players = nlohmann::json::array();
  // Record 0 is passed over, so the first entry of the JSON array is record 1.
  for (std::size_t i = 1; i < state.players.size(); ++i) {
    const PlayerRecord& record = state.players[i];
    players.push_back({{"name", utf8Name(record.name)}, {"score", record.score}, {"finished", record.finished}});
  }
  json["players"] = std::move(players);
  json["dice"] = state.dice;
  json["turnPhase"] = state.turnPhase;
  json["turnPoints"] = state.turnPoints;
  json["diceLeft"] = state.diceLeft;
  json["currentPlayer"] = state.currentPlayer;
  json["bustPending"] = state.bustPending;
  json["straightRolled"] = state.straightRolled;
  json["keptSlot"] = state.keptSlot;
  json["pickScored"] = state.pickScored;
}

void addGameState(nlohmann::json& json) { addGameFields(game, json); }

}  // namespace brax
