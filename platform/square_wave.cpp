#include "platform/square_wave.h"

#include <algorithm>

namespace brax {

SquareWave::SquareWave(int sampleRate, std::int16_t amplitude)
    : sampleRate_(std::max(sampleRate, 1)), amplitude_(amplitude) {}

std::int16_t SquareWave::next(int frequency) {
  if (frequency <= 0) return 0;
  const auto rate = static_cast<std::uint64_t>(sampleRate_);
  const std::int16_t sample = 2 * phase_ < rate ? amplitude_ : static_cast<std::int16_t>(-amplitude_);
  phase_ = (phase_ + static_cast<std::uint64_t>(frequency)) % rate;
  return sample;
}

std::int16_t SquareWave::silence() {
  phase_ = 0;
  return 0;
}

}  // namespace brax
