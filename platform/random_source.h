#pragma once
// The random sequence behind randomUnit: a small fixed generator, so a seed
// gives the same dice on every machine, with a queue of given values in front
// of it for scripts and tests, and optionally a supplier between the two (a
// room's shared dice) that is asked whenever the queue is empty.

#include <cstdint>
#include <deque>
#include <optional>

namespace brax {

/// Gives the numbers of randomUnit in place of the built-in generator. A
/// virtual class rather than a function object, so that the page's build
/// can follow a wait inside nextUnit (platform/web/asyncify_waits.py).
class RandomSupplier {
 public:
  virtual ~RandomSupplier() = default;
  /// The next number for randomUnit, in [0, 1); may wait through the host for it.
  virtual double nextUnit() = 0;
};

class RandomSource {
 public:
  /// Reseeds from a real number (its bits), unless a fixed seed was set.
  void seed(double value);
  /// Makes every later seed() use `seed` instead of its argument (--seed N).
  void fixSeed(std::uint64_t seed);
  /// The next calls of next() return these values, in order, before the generator goes on.
  void enqueue(double value) { queued_.push_back(value); }
  /// Asks `supplier` for every number the queue does not hold, instead of
  /// the generator; nullptr gives the generator back. Not owned.
  void supplyFrom(RandomSupplier* supplier) { supplier_ = supplier; }
  RandomSupplier* supplier() const { return supplier_; }
  /// Uniform in [0, 1): never 1. The queue first, then the supplier, then the generator.
  double next();
  /// How many numbers next() has returned since power-on.
  std::uint64_t draws() const { return draws_; }

 private:
  std::uint64_t draws_ = 0;
  std::uint64_t state_ = 0x853c49e6748fea9bULL;
  std::optional<std::uint64_t> fixed_;
  std::deque<double> queued_;
  RandomSupplier* supplier_ = nullptr;
};

}  // namespace brax
