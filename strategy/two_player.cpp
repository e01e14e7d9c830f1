/*
 * Fills the table of winning chances by walking the score sums downwards and sharing out the pairs
 * of each sum among workers. For each pair the two turns are solved with the current guesses, and
 * the straight lines they give are intersected for better guesses until these settle. Workers
 * write the shared table without a lock: a pair writes just its own two entries and reads entries
 * of larger sums, so the workers must be joined before the next sum begins.
 */
#include "strategy/two_player.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <mutex>
#include <thread>

#include "strategy/final_turn.h"
#include "strategy/throw_outcomes.h"

namespace brax::strategy {

// Members are initialised in the order they are declared, so steps_ is ready when values_ takes
// its size from it.
TwoPlayerTable::TwoPlayerTable(int finishingScore)
    : finishingScore_(finishingScore),
      steps_(finishingScore / kPointStep),
      values_(static_cast<std::size_t>(steps_) * static_cast<std::size_t>(steps_), 0.0) {}

double pairAcceptValue(const TwoPlayerTable& table, int moverScore, int otherScore, int k) {
  const int points = pointsAtIndex(k);
  if (k == 0 || !rules::meetsEntry(moverScore, points)) return kRefused;  // a turn cannot end in an accept of nothing
  const int banked = rules::addPoints(moverScore, points);
  // Banking passes the move, so the table is asked with the other as mover and the result is
  // turned round: if the other then wins 0.45 of the time, the accept is worth 0.55. A banked
  // score at the finish has no table entry and goes to beatChance instead.
  return banked >= table.finishingScore() ? 1.0 - beatChance(otherScore, banked) : 1.0 - table.chance(otherScore, banked);
}

TurnEnds pairTurnEnds(const TwoPlayerTable& table, int moverScore, int otherScore, double otherChance, bool capped) {
  TurnEnds ends;
  ends.bust = 1.0 - otherChance;
  ends.accept.resize(kLimitIndex + 1);
  for (int k = 0; k <= kLimitIndex; ++k) ends.accept[static_cast<std::size_t>(k)] = pairAcceptValue(table, moverScore, otherScore, k);
  // capIndex reads the bust's worth and the accepts, so both must be filled in before this.
  ends.top = capped ? capIndex(ends) : kLimitIndex - 1;
  return ends;
}

namespace {

struct TurnStart {
  double value, slope;
};

TurnStart solveTurn(TurnTable& turn, const TwoPlayerTable& table, int mover, int other, double otherChance, bool capped) {
  turn.solve(pairTurnEnds(table, mover, other, otherChance, capped));
  // With no points yet an accept is refused, so the turn opens with a forced throw of all dice:
  // throwValue, not best.
  return {turn.throwValue(0, rules::kDiceCount), turn.throwSlope(0, rules::kDiceCount)};
}

struct PairResult {
  int iterations = 0;
  int turns = 0;
  long long states = 0;
  double capCheck = 0;
};

/// The cap check of the mover's turn with the other's chance as solved.
double capCheckOf(const TwoPlayerTable& table, int mover, int other, double otherChance, bool capped) {
  if (!capped) return 0;
  return capCheck(pairTurnEnds(table, mover, other, otherChance));
}

/// A first guess for the chance at (mover, other): the solved neighbour
/// with the other 50 points further, or the mover, or an even chance.
double neighbourGuess(const TwoPlayerTable& table, int mover, int other) {
  const int finish = table.finishingScore();
  if (other + kPointStep < finish) return table.chance(mover, other + kPointStep);
  if (mover + kPointStep < finish) return table.chance(mover + kPointStep, other);
  return 0.5;
}

PairResult solvePair(TwoPlayerTable& table, TurnTable& turn, int a, int b, bool capped) {
  PairResult result;
  double x = neighbourGuess(table, a, b), y = neighbourGuess(table, b, a);
  for (int round = 1; round <= 100; ++round) {
    result.iterations = round;
    const TurnStart fa = solveTurn(turn, table, a, b, y, capped);
    result.states += turn.ends().top + 1;
    ++result.turns;
    double nx = 0, ny = 0;
    if (a == b) {
      // c is the turn's value if a bust were worth nothing. Equal scores make both chances the
      // same x, so x = c + slope * (1 - x): with c = 0.4 and slope = 0.25, x = 0.65 / 1.25 = 0.52.
      const double c = fa.value - fa.slope * (1 - x);
      nx = ny = (c + fa.slope) / (1 + fa.slope);
    } else {
      const TurnStart fb = solveTurn(turn, table, b, a, x, capped);
      result.states += turn.ends().top + 1;
      ++result.turns;
      const double cx = fa.value - fa.slope * (1 - y);
      const double cy = fb.value - fb.slope * (1 - x);
      // Solves x = cx + fa.slope * (1 - y) together with y = cy + fb.slope * (1 - x); the next
      // line puts the new x into the second.
      nx = (cx + fa.slope - fa.slope * cy - fa.slope * fb.slope) / (1 - fa.slope * fb.slope);
      ny = cy + fb.slope * (1 - nx);
    }
    const bool settled = std::abs(nx - x) <= kPairTolerance && std::abs(ny - y) <= kPairTolerance;
    x = nx;
    y = ny;
    if (settled) break;
  }
  table.setChance(a, b, x);
  table.setChance(b, a, y);
  result.capCheck = std::max(capCheckOf(table, a, b, y, capped), capCheckOf(table, b, a, x, capped));
  return result;
}

}  // namespace

TwoPlayerTable solveTwoPlayer(int finishingScore, int threads, SolveReport* report, bool capped) {
  const auto started = std::chrono::steady_clock::now();
  TwoPlayerTable table(finishingScore);
  const int steps = table.steps();
  SolveReport totals;
  std::mutex totalsGuard;
  threads = std::max(1, threads);
  for (int sum = 2 * (steps - 1); sum >= 0; --sum) {
    // The pairs (a, b) with a <= b and a + b = sum, in steps of 50.
    const int low = std::max(0, sum - (steps - 1));
    // low keeps b inside the table and high keeps a <= b: with 4 steps, sum 4 gives a = 1..2, the
    // pairs (1, 3) and (2, 2).
    const int high = sum / 2;
    std::atomic<int> next{low};
    auto work = [&] {
      TurnTable turn;
      SolveReport mine;
      for (int a = next++; a <= high; a = next++) {
        const PairResult r = solvePair(table, turn, a * kPointStep, (sum - a) * kPointStep, capped);
        ++mine.pairs;
        mine.turnsSolved += r.turns;
        mine.statesSolved += r.states;
        mine.mostIterations = std::max(mine.mostIterations, r.iterations);
        mine.capCheckWorst = std::max(mine.capCheckWorst, r.capCheck);
      }
      const std::lock_guard<std::mutex> lock(totalsGuard);
      totals.pairs += mine.pairs;
      totals.turnsSolved += mine.turnsSolved;
      totals.statesSolved += mine.statesSolved;
      totals.mostIterations = std::max(totals.mostIterations, mine.mostIterations);
      totals.capCheckWorst = std::max(totals.capCheckWorst, mine.capCheckWorst);
    };
    const int workers = std::min(threads, high - low + 1);
    if (workers <= 1) {
      work();
    } else {
      std::vector<std::thread> pool;
      for (int i = 0; i < workers; ++i) pool.emplace_back(work);
      for (std::thread& t : pool) t.join();
    }
  }
  totals.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  if (report) *report = totals;
  return table;
}

}  // namespace brax::strategy
