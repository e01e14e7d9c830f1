#pragma once
// The PC speaker's sound as samples: the one square-wave generator behind
// every place that turns tones into samples (the window's audio device and
// the WAV file of --audio-out), so a recording is exactly what is played.

#include <cstdint>

namespace brax {

class SquareWave {
 public:
  /// Samples over which a tone that follows silence rises to its full height,
  /// and over which the wave dies away into the silence after a tone: 0.36 ms
  /// at 44100 Hz. A wave cut off in mid-cycle, or started at full height from
  /// silence, clicks; so short a ramp leaves even the shortest tone of the
  /// game (0.1 tick, 243 samples) its pitch and its length.
  static constexpr int kRampSamples = 16;

  /// `sampleRate` samples a second (at least 1); `amplitude` the wave's height.
  SquareWave(int sampleRate, std::int16_t amplitude);

  void setAmplitude(std::int16_t amplitude) { amplitude_ = amplitude; }

  /// The next sample of a tone of `frequency` Hz: +amplitude in the first half
  /// of each cycle, -amplitude in the second. The phase runs on from the sample
  /// before, so back-to-back tones join without a break in the wave; after
  /// silence the wave starts a fresh cycle and rises over kRampSamples. A
  /// frequency of 0 or less is silence.
  std::int16_t next(int frequency);

  /// A sample of silence between tones: the last tone's wave dies away over
  /// kRampSamples, then the samples are 0 and the next tone starts afresh.
  std::int16_t silence();

 private:
  /// The wave at the current phase, scaled by the ramp, and the phase moved on.
  std::int16_t step(int frequency);

  int sampleRate_;
  std::int16_t amplitude_;
  /// In 1/sampleRate of a cycle: whole numbers, so the wave never drifts.
  std::uint64_t phase_ = 0;
  /// Where the ramp stands: 0 silent, kRampSamples at full height.
  int level_ = 0;
  /// The frequency the wave dies away at after its tone.
  int lastFrequency_ = 0;
};

}  // namespace brax
