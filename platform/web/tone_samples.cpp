#include "platform/web/tone_samples.h"

#include <algorithm>

namespace brax::web {

namespace {
/// int16 samples to the -1..1 of the page's audio.
constexpr float kToUnit = 1.0f / 32768.0f;
}  // namespace

void ToneSamples::render(int frequency, int sampleRate, int count, bool follows, std::vector<float>& tone,
                         std::vector<float>& tail) {
  if (!follows || sampleRate != sampleRate_) {
    // After silence (the last tail played out) the wave is at rest.
    sampleRate_ = sampleRate;
    wave_ = SquareWave(sampleRate, kAmplitude);
  }
  tone.resize(static_cast<std::size_t>(std::max(count, 0)));
  for (float& sample : tone) sample = wave_.next(frequency) * kToUnit;
  // The tail is made on a copy: a tone that follows goes on from the wave as
  // it stands at this tone's end, not from the dying wave.
  SquareWave dying = wave_;
  tail.resize(SquareWave::kRampSamples);
  for (float& sample : tail) sample = dying.silence() * kToUnit;
}

}  // namespace brax::web
