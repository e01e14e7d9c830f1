#pragma once
// The random sequence behind randomUnit: a small fixed generator, so a seed
// gives the same dice on every machine, with a queue of given values in front
// of it for scripts and tests.

#include <cstdint>
#include <deque>
#include <optional>

namespace brax {

class RandomSource {
 public:
  /// Reseeds from a real number (its bits), unless a fixed seed was set.
  void seed(double value);
  /// Makes every later seed() use `seed` instead of its argument (--seed N).
  void fixSeed(std::uint64_t seed);
  /// The next calls of next() return these values, in order, before the generator goes on.
  void enqueue(double value) { queued_.push_back(value); }
  /// Uniform in [0, 1): never 1.
  double next();
  /// How many numbers next() has returned since power-on.
  std::uint64_t draws() const { return draws_; }

 private:
  std::uint64_t draws_ = 0;
  std::uint64_t state_ = 0x853c49e6748fea9bULL;
  std::optional<std::uint64_t> fixed_;
  std::deque<double> queued_;
};

}  // namespace brax
