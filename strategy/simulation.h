#pragma once
// Whole games of BRAX played between levels, by the rules of game/rules.h,
// with the game's dice (a uniform number u in [0, 1) gives the face
// 1 + floor(5.4 u)): the check of the exact figures and the ladder of levels.

#include <cstdint>
#include <random>
#include <stdexcept>
#include <vector>

#include "game/rules.h"
#include "strategy/decision.h"

namespace brax::strategy {

/// A level asked for a step the rules do not allow.
class IllegalStep : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

struct GameResult {
  int winner = 0;  // seat, in playing order
  std::vector<int> scores;
  int turns = 0;
};

/// Plays one game: seats[i] plays seat i (playing order), `random` throws
/// the dice. The first player whose accepted score reaches `finishingScore`
/// starts the final round; the game ends when the turn comes back to a
/// finished player; the highest score wins, a tie going to the earlier seat.
GameResult playGame(const std::vector<Level*>& seats, std::mt19937_64& random,
                    int finishingScore = rules::kFinishingScore);

/// Plays one turn of `situation.mover` (the turn state of `situation` is
/// ignored: the turn starts afresh) and gives the points it banks, or -1
/// for a bust. Used for the expected points of a level.
int playTurn(Level& level, Situation situation, std::mt19937_64& random);

}  // namespace brax::strategy
