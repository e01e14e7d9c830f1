#include "platform/random_source.h"

#include <algorithm>
#include <cstring>

namespace brax {

void RandomSource::seed(double value) {
  if (fixed_) {
    state_ = *fixed_;
    return;
  }
  std::memcpy(&state_, &value, sizeof state_);  // the real number's bits
}

void RandomSource::fixSeed(std::uint64_t seed) {
  fixed_ = seed;
  state_ = seed;
}

namespace {
// Values from scripts, tests and suppliers are kept inside [0, 1) whatever they were.
double withinUnit(double value) {
  if (!(value >= 0.0)) return 0.0;  // also catches NaN
  return std::min(value, 0x1.fffffffffffffp-1);
}
}  // namespace

double RandomSource::next() {
  ++draws_;
  if (!queued_.empty()) {
    double value = queued_.front();
    queued_.pop_front();
    return withinUnit(value);
  }
  if (supplier_ != nullptr) return withinUnit(supplier_->nextUnit());
  // splitmix64: small, well mixed, and the same on every platform.
  std::uint64_t z = (state_ += 0x9e3779b97f4a7c15ULL);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  z ^= z >> 31;
  return static_cast<double>(z >> 11) * 0x1.0p-53;  // 53 bits: exactly representable, below 1
}

}  // namespace brax
