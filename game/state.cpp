#include "game/state.h"

#include <algorithm>

namespace brax {

GameState game;

void resetGameState() { game = GameState{}; }

std::int16_t saturatingAdd(std::int16_t a, int b) {
  return static_cast<std::int16_t>(std::clamp(static_cast<int>(a) + b, -32768, 32767));
}

}  // namespace brax
