#pragma once
// The page's speaker sound, made here with the one square-wave generator
// (platform/square_wave.h) the window and the WAV file use, so that the
// browser plays the same wave: each tone becomes a block of samples that
// the page puts on its audio clock, the block after it starting where it
// ends. The wave's phase runs on from block to block while tones follow each
// other; each block comes with the few samples in which its wave dies away,
// which the page plays only when no tone follows.

#include <cstdint>
#include <vector>

#include "platform/square_wave.h"

namespace brax::web {

class ToneSamples {
 public:
  /// Full scale: the page's volume and mute are a gain after the samples.
  static constexpr std::int16_t kAmplitude = 32767;

  /// Makes the `count` samples (-1 to 1) of a tone of `frequency` Hz at
  /// `sampleRate` into `tone`, and into `tail` the samples of the silence
  /// after it, in which its wave dies away. With `follows` the tone starts
  /// where the last one ended and its wave runs on from there; otherwise the
  /// wave starts afresh after silence, rising from nothing.
  void render(int frequency, int sampleRate, int count, bool follows, std::vector<float>& tone,
              std::vector<float>& tail);

 private:
  int sampleRate_ = 0;
  SquareWave wave_{1, kAmplitude};
};

}  // namespace brax::web
