#include "game/ranking.h"

#include <utility>

#include "game/state.h"

namespace brax {

void sortPlayersByScore() {
  auto& players = game.players;
  for (int k = 1; k < game.playerCount; ++k) {
    // Record k + 1 moves towards the front only while strictly ahead of its neighbour.
    for (int j = k; j >= 1 && players[j + 1].score > players[j].score; --j) {
      std::swap(players[j], players[j + 1]);
    }
  }
}

}  // namespace brax
