/*
 * Makes a square wave one sample at a time, carrying phase and ramp level between calls so that
 * tones join and fade smoothly.
 */
#include "platform/square_wave.h"

#include <algorithm>

namespace brax {

SquareWave::SquareWave(int sampleRate, std::int16_t amplitude)
    : sampleRate_(std::max(sampleRate, 1)), amplitude_(amplitude) {}

std::int16_t SquareWave::step(int frequency) {
  const auto rate = static_cast<std::uint64_t>(sampleRate_);
  const int height = amplitude_ * level_ / kRampSamples;
  // At 44100 samples a second, an 11025 Hz tone steps through phases 0, 11025, 22050 and 33075:
  // two high samples, then two low.
  const auto sample = static_cast<std::int16_t>(2 * phase_ < rate ? height : -height);
  phase_ = (phase_ + static_cast<std::uint64_t>(frequency)) % rate;
  return sample;
}

std::int16_t SquareWave::next(int frequency) {
  if (frequency <= 0) return silence();
  level_ = std::min(level_ + 1, kRampSamples);
  lastFrequency_ = frequency;
  return step(frequency);
}

std::int16_t SquareWave::silence() {
  if (level_ == 0) {
    phase_ = 0;
    return 0;
  }
  --level_;
  const std::int16_t sample = step(lastFrequency_);
  if (level_ == 0) phase_ = 0;
  return sample;
}

}  // namespace brax
