#pragma once
// The perfect level: with two players, the exact solution of the game (best
// choices for the chance to win, from the two-player table); with three to
// six, an approximation, said plainly in every advice it gives:
//
// - before the final round, the turn is played as the two-player game
//   against the strongest opponent (the highest score among the others):
//   a bust hands the turn to that opponent, an accept below the finishing
//   score gives the two-player chance after it; an accept that finishes is
//   worth the chance that none of the others, each with one turn, beats it;
// - in the final round, an accept that beats the score to beat is worth the
//   chance that none of the players still to play beats it in their one
//   turn (exact for two players, and for more whenever they play for that alone).

#include <list>
#include <memory>
#include <utility>
#include <vector>

#include "strategy/decision.h"
#include "strategy/turn_table.h"
#include "strategy/two_player.h"

namespace brax::strategy {

/// What the mover's turn can end in, by the rules above.
TurnEnds perfectTurnEnds(const TwoPlayerTable& table, const Situation& situation);

class PerfectPlayer : public Advisor {
 public:
  /// `table` must outlive the player. It keeps the last `cachedTurns` turns
  /// solved (each about 170 KB), so a turn is solved once however many decisions it takes.
  explicit PerfectPlayer(const TwoPlayerTable& table, std::size_t cachedTurns = 2);
  Advice advise(const Situation& situation) override;

 private:
  const TurnTable& turnFor(const Situation& situation);

  const TwoPlayerTable& table_;
  std::size_t cachedTurns_;
  /// Most recently used first: the ends' inputs and the solved turn.
  std::list<std::pair<std::vector<int>, std::unique_ptr<TurnTable>>> cache_;
};

}  // namespace brax::strategy
