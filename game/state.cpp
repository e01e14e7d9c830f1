#include "game/state.h"

#include <algorithm>

#include "game/rules.h"

namespace brax {

GameState game;

void resetGameState() { game = GameState{}; }

std::int16_t saturatingAdd(std::int16_t a, int b) {
  // The 16-bit range: the points' limit above, one more below.
  return static_cast<std::int16_t>(std::clamp(static_cast<int>(a) + b, -rules::kPointsLimit - 1, rules::kPointsLimit));
}

}  // namespace brax
