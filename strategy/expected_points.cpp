#include "strategy/expected_points.h"

#include <algorithm>
#include <map>
#include <memory>
#include <mutex>

#include "game/rules.h"
#include "strategy/table_advice.h"

namespace brax::strategy {

namespace {

/// The turn for expected points when accepts count from `leastPoints` on.
TurnTable solveExpectedPoints(int leastPoints) {
  TurnEnds ends;
  ends.bust = 0;
  ends.accept.assign(kLimitIndex + 1, kRefused);
  for (int k = 1; k <= kLimitIndex; ++k) {
    if (pointsAtIndex(k) >= leastPoints) ends.accept[static_cast<std::size_t>(k)] = pointsAtIndex(k);
  }
  TurnTable table;
  table.solve(std::move(ends));
  return table;
}

}  // namespace

const TurnTable& expectedPointsTable(int score, int leastAccept) {
  // The table depends only on the least turn points an accept counts from.
  const int leastPoints = std::max(leastAccept, rules::kEntryScore - score);
  static std::map<int, std::unique_ptr<TurnTable>> tables;
  static std::mutex guard;
  const std::lock_guard<std::mutex> lock(guard);
  auto& table = tables[leastPoints];
  if (!table) table = std::make_unique<TurnTable>(solveExpectedPoints(leastPoints));
  return *table;
}

double expectedTurnPoints(int score) { return expectedPointsTable(score).throwValue(0, rules::kDiceCount); }

int acceptThreshold(int dice, int score) {
  const TurnTable& table = expectedPointsTable(score);
  int threshold = -1;
  for (int k = kLimitIndex; k >= 1; --k) {
    if (!table.acceptBeatsThrow(k, dice)) {
      // A single crossing: below it, throwing is better at every step.
      for (int below = k - 1; below >= 1; --below) {
        if (table.acceptBeatsThrow(below, dice)) return -1;
      }
      break;
    }
    threshold = pointsAtIndex(k);
  }
  return threshold;
}

TurnTable beatTable(const Situation& situation) {
  TurnEnds ends;
  ends.bust = 0;
  ends.accept.assign(kLimitIndex + 1, kRefused);
  for (int k = 1; k <= kLimitIndex; ++k) {
    if (acceptAllowed(situation, pointsAtIndex(k))) ends.accept[static_cast<std::size_t>(k)] = 1.0;
  }
  // Nothing can beat the score: every throw only delays the loss.
  if (ends.accept[kLimitIndex] == kRefused) ends.accept[kLimitIndex] = 0.0;
  ends.top = capIndex(ends);  // from the first accept that beats the score, accepting wins outright
  TurnTable table;
  table.solve(std::move(ends));
  return table;
}

Advice ExpectedPointsPlayer::advise(const Situation& situation) {
  if (situation.finalRound) {
    const Measure measure = situation.playerCount == 2 ? Measure::WinChanceExact : Measure::WinChanceApprox;
    if (beatFor_[0] != situation.moverScore() || beatFor_[1] != situation.scoreToBeat) {
      beat_ = beatTable(situation);
      beatFor_[0] = situation.moverScore();
      beatFor_[1] = situation.scoreToBeat;
    }
    return adviseWithTable(situation, beat_, measure);
  }
  return adviseWithTable(situation, expectedPointsTable(situation.moverScore(), leastAccept_), Measure::ExpectedPoints);
}

}  // namespace brax::strategy
