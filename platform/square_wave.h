#pragma once
// The PC speaker's sound as samples: the one square-wave generator behind
// every place that turns tones into samples (the window's audio device and
// the WAV file of --audio-out), so a recording is exactly what is played.

#include <cstdint>

namespace brax {

class SquareWave {
 public:
  /// `sampleRate` samples a second (at least 1); `amplitude` the wave's height.
  SquareWave(int sampleRate, std::int16_t amplitude);

  void setAmplitude(std::int16_t amplitude) { amplitude_ = amplitude; }

  /// The next sample of a tone of `frequency` Hz: +amplitude in the first half
  /// of each cycle, -amplitude in the second. The phase runs on from the sample
  /// before, so back-to-back tones join without a break in the wave; a
  /// frequency of 0 or less is a silent tone that holds the phase.
  std::int16_t next(int frequency);

  /// A silent sample between tones: the tone after it starts a fresh wave.
  std::int16_t silence();

 private:
  int sampleRate_;
  std::int16_t amplitude_;
  /// In 1/sampleRate of a cycle: whole numbers, so the wave never drifts.
  std::uint64_t phase_ = 0;
};

}  // namespace brax
