#include "strategy/expected_points.h"

#include <algorithm>
#include <array>
#include <memory>
#include <mutex>

#include "game/rules.h"
#include "strategy/table_advice.h"

namespace brax::strategy {

namespace {

/// The turn points a player with `score` needs before an accept counts.
int entryNeed(int score) { return std::max(0, rules::kEntryScore - score); }

TurnTable solveExpectedPoints(int score) {
  TurnEnds ends;
  ends.bust = 0;
  ends.accept.assign(kLimitIndex + 1, kRefused);
  for (int k = 0; k <= kLimitIndex; ++k) {
    if (rules::meetsEntry(score, pointsAtIndex(k))) ends.accept[static_cast<std::size_t>(k)] = pointsAtIndex(k);
  }
  TurnTable table;
  table.solve(std::move(ends));
  return table;
}

}  // namespace

const TurnTable& expectedPointsTable(int score) {
  constexpr int kNeeds = rules::kEntryScore / kPointStep + 1;
  static std::array<std::unique_ptr<TurnTable>, kNeeds> tables;
  static std::mutex guard;
  const int need = entryNeed(score);
  const std::lock_guard<std::mutex> lock(guard);
  auto& table = tables[static_cast<std::size_t>(need / kPointStep)];
  if (!table) table = std::make_unique<TurnTable>(solveExpectedPoints(rules::kEntryScore - need));
  return *table;
}

double expectedTurnPoints(int score) { return expectedPointsTable(score).throwValue(0, rules::kDiceCount); }

int acceptThreshold(int dice) {
  const TurnTable& table = expectedPointsTable(rules::kEntryScore);
  int threshold = -1;
  for (int k = kLimitIndex; k >= 1; --k) {
    if (!table.acceptBeatsThrow(k, dice)) break;
    threshold = pointsAtIndex(k);
  }
  return threshold;
}

TurnTable beatTable(const Situation& situation) {
  TurnEnds ends;
  ends.bust = 0;
  ends.accept.assign(kLimitIndex + 1, kRefused);
  ends.top = kLimitIndex - 1;
  for (int k = kLimitIndex; k >= 0; --k) {
    if (!acceptAllowed(situation, pointsAtIndex(k))) continue;
    ends.accept[static_cast<std::size_t>(k)] = 1.0;
    ends.top = k - 1;  // from the first winning accept up, accepting wins outright
  }
  // Nothing can beat the score: every throw only delays the loss.
  if (ends.top == kLimitIndex - 1) ends.accept[kLimitIndex] = 0.0;
  TurnTable table;
  table.solve(std::move(ends));
  return table;
}

Advice ExpectedPointsPlayer::advise(const Situation& situation) {
  if (situation.finalRound) {
    const Measure measure = situation.playerCount == 2 ? Measure::WinChanceExact : Measure::WinChanceApprox;
    return adviseWithTable(situation, beatTable(situation), measure);
  }
  return adviseWithTable(situation, expectedPointsTable(situation.moverScore()), Measure::ExpectedPoints);
}

}  // namespace brax::strategy
