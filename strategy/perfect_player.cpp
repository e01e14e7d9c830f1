/*
 * Works out what a bust and each accept of the mover's turn are worth, solves the turn from these
 * ends and reads the advice off the solved table. The ends come from the two-player table before
 * the final round, and from the chances of the seats still to play during it. Solved turns are
 * kept in a small cache, the only state that changes between calls.
 */
#include "strategy/perfect_player.h"

#include <algorithm>
#include <stdexcept>

#include "game/rules.h"
#include "strategy/final_turn.h"
#include "strategy/table_advice.h"

namespace brax::strategy {

namespace {

/// The seats that still play a turn after the mover in the final round: the
/// turn order goes on until it meets a finished player.
std::vector<int> seatsStillToPlay(const Situation& s, int finishingScore) {
  std::vector<int> seats;
  for (int step = 1; step < s.playerCount; ++step) {
    const int seat = (s.mover + step) % s.playerCount;
    // With four players and seat 2 to move, the order is 3, 0, 1; if seat 0 has finished, only
    // seat 3 still plays.
    if (s.scores[static_cast<std::size_t>(seat)] >= finishingScore) break;
    seats.push_back(seat);
  }
  return seats;
}

/// The chance that none of `seats`, each with one turn, banks more than `banked`.
double noneBeats(const Situation& s, const std::vector<int>& seats, int banked) {
  double chance = 1.0;
  // The chances are multiplied as independent turns, each against the same banked score. With no
  // seats left the product stays 1, a certain win.
  for (int seat : seats) chance *= 1.0 - beatChance(s.scores[static_cast<std::size_t>(seat)], banked);
  return chance;
}

std::vector<int> othersOf(const Situation& s) {
  std::vector<int> seats;
  for (int seat = 0; seat < s.playerCount; ++seat) {
    if (seat != s.mover) seats.push_back(seat);
  }
  return seats;
}

TurnEnds finalRoundEnds(const TwoPlayerTable& table, const Situation& s) {
  const std::vector<int> later = seatsStillToPlay(s, table.finishingScore());
  TurnEnds ends;
  ends.bust = 0;
  ends.accept.assign(kLimitIndex + 1, kRefused);
  ends.top = kLimitIndex - 1;
  for (int k = kLimitIndex; k >= 1; --k) {
    // A skipped index stays kRefused, which keeps a forbidden accept apart from an allowed one
    // worth 0.
    if (!acceptAllowed(s, pointsAtIndex(k))) continue;
    ends.accept[static_cast<std::size_t>(k)] = noneBeats(s, later, rules::addPoints(s.moverScore(), pointsAtIndex(k)));
  }
  if (ends.accept[kLimitIndex] == kRefused) ends.accept[kLimitIndex] = 0.0;  // nothing can beat the score
  ends.top = capIndex(ends);
  return ends;
}

}  // namespace

TurnEnds perfectTurnEnds(const TwoPlayerTable& table, const Situation& s) {
  if (s.finalRound) return finalRoundEnds(table, s);
  const int mover = s.moverScore();
  int strongest = 0;
  for (int seat : othersOf(s)) strongest = std::max(strongest, s.scores[static_cast<std::size_t>(seat)]);
  TurnEnds ends = pairTurnEnds(table, mover, strongest, table.chance(strongest, mover));
  if (s.playerCount > 2) {
    const std::vector<int> others = othersOf(s);
    for (int k = 1; k <= kLimitIndex; ++k) {
      const int banked = rules::addPoints(mover, pointsAtIndex(k));
      // Only accepts that finish are revalued, as all the others then get a last turn. For a mover
      // on 9000 and a finishing score of 10000, that starts at index 20, or 1000 points.
      if (ends.accept[static_cast<std::size_t>(k)] != kRefused && banked >= table.finishingScore()) {
        ends.accept[static_cast<std::size_t>(k)] = noneBeats(s, others, banked);
      }
    }
    // The cap was derived from the two-player values, so it is worked out again after they change.
    ends.top = capIndex(ends);
  }
  return ends;
}

// At least one turn must be kept: with a size of 0, turnFor would drop the turn it had just added
// and then read the front of an empty list.
PerfectPlayer::PerfectPlayer(const TwoPlayerTable& table, std::size_t cachedTurns)
    : table_(table), cachedTurns_(std::max<std::size_t>(1, cachedTurns)) {}

// The returned reference lasts only until its turn is pushed out of the cache, so it should be
// used before further calls.
const TurnTable& PerfectPlayer::turnFor(const Situation& s) {
  // The turn's values depend on the scores and the final round only.
  std::vector<int> key{s.playerCount, s.mover, s.finalRound ? 1 : 0, s.scoreToBeat};
  key.insert(key.end(), s.scores.begin(), s.scores.begin() + s.playerCount);
  for (auto it = cache_.begin(); it != cache_.end(); ++it) {
    if (it->first == key) {
      cache_.splice(cache_.begin(), cache_, it);
      return *cache_.front().second;
    }
  }
  auto turn = std::make_unique<TurnTable>();
  turn->solve(perfectTurnEnds(table_, s));
  cache_.emplace_front(std::move(key), std::move(turn));
  if (cache_.size() > cachedTurns_) cache_.pop_back();
  return *cache_.front().second;
}

Advice PerfectPlayer::advise(const Situation& s) {
  requireValid(s);  // before the table is read at the situation's scores
  // The table may have a lower finishing score than the rules, so passing requireValid is not
  // enough. The final round is exempt because its ends use only the table's finishing score, not
  // its chances.
  for (int seat = 0; seat < s.playerCount && !s.finalRound; ++seat) {
    if (s.scores[static_cast<std::size_t>(seat)] >= table_.finishingScore()) {
      throw std::invalid_argument("a score past the table's finishing score before the final round");
    }
  }
  const Measure measure = s.playerCount == 2 ? Measure::WinChanceExact : Measure::WinChanceApprox;
  return adviseWithTable(s, turnFor(s), measure);
}

}  // namespace brax::strategy
