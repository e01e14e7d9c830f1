/*
 * Splits a match over threads that share nothing while playing: each counts its wins privately and
 * adds them to the result once, under a lock, when its games are done.
 */
#include "match.h"

#include <chrono>
#include <cmath>
#include <mutex>
#include <random>
#include <thread>

#include "strategy/simulation.h"

namespace brax::strategy {

// With a share of 0.5 over 10,000 games this is 0.005; four times the games halve it.
double MatchResult::standardError(int seat) const {
  const double p = winShare(seat);
  return std::sqrt(p * (1 - p) / static_cast<double>(games));
}

MatchResult playMatch(const SeatMaker& makeSeats, long long games, int threads, std::uint64_t seed, int finishingScore) {
  const auto started = std::chrono::steady_clock::now();
  MatchResult result;
  result.games = games;
  std::mutex guard;
  std::vector<std::thread> pool;
  for (int t = 0; t < threads; ++t) {
    pool.emplace_back([&, t] {
      // All threads call makeSeats, possibly at once, so whatever it captures must allow that.
      std::vector<std::unique_ptr<Level>> levels = makeSeats();
      std::vector<Level*> seats;
      for (auto& level : levels) seats.push_back(level.get());
      std::vector<long long> wins(seats.size(), 0);
      // Mixing in the thread's number keeps threads from playing identical games.
      std::seed_seq seeds{seed, static_cast<std::uint64_t>(t)};
      std::mt19937_64 random(seeds);
      // Thread t plays games t, t + threads, ...
      for (long long g = t; g < games; g += threads) ++wins[static_cast<std::size_t>(playGame(seats, random, finishingScore).winner)];
      const std::lock_guard<std::mutex> lock(guard);
      // The first thread to finish sizes the totals, as only makeSeats tells the number of seats.
      if (result.wins.empty()) result.wins.assign(seats.size(), 0);
      for (std::size_t i = 0; i < wins.size(); ++i) result.wins[i] += wins[i];
    });
  }
  // The threads use this function's locals by reference, so all must end before it returns.
  for (std::thread& thread : pool) thread.join();
  result.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  return result;
}

}  // namespace brax::strategy
