#pragma once
// The game's fields of a `state` dump, by their names in the game state.

#include <nlohmann/json.hpp>

#include "game/state.h"

namespace brax {

/// Adds playerCount, players (records 1 to 6: name with its blanks, score,
/// finished), dice (entries 0 to 6), turnPhase, turnPoints, diceLeft,
/// currentPlayer, bustPending, straightRolled, keptSlot and pickScored.
void addGameFields(const GameState& state, nlohmann::json& json);

/// addGameFields of the one game state (the script host's addGameState).
void addGameState(nlohmann::json& json);

}  // namespace brax
