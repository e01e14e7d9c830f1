#include "support/speaker_samples.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <numbers>
#include <string>

#include "game/state.h"
#include "platform/pc.h"
#include "platform/script/wav_writer.h"
#include "platform/sdl/tone_schedule.h"
#include "screens/images.h"
#include "support/temp_folder.h"

namespace brax::testing {

namespace {
// What the speaker uses: blocks of 512 samples and a lead of two blocks plus 882.
constexpr std::size_t kDeviceBlock = 512;
constexpr std::int64_t kDeviceLead = 2 * 512 + 882;
}  // namespace

std::vector<ToneRecord> tonesPlayedBy(void (*ending)()) {
  VirtualHost host;
  pc().reset();
  attachHost(host);
  resetGameState();
  prerenderImages();
  ending();
  std::vector<ToneRecord> tones(host.tones().begin(), host.tones().end());
  const double first = tones.empty() ? 0 : tones.front().startMs;
  for (ToneRecord& tone : tones) tone.startMs -= first;
  return tones;
}

std::vector<std::int16_t> playedInTheWindow(const std::vector<ToneRecord>& tones, std::int16_t amplitude, double endMs) {
  ToneSchedule schedule(kSpeakerRate);
  schedule.setLeadSamples(kDeviceLead);
  schedule.setAmplitude(amplitude);
  std::vector<std::int16_t> samples;
  std::vector<std::int16_t> block(kDeviceBlock);
  // The device renders in real time: at program time `ms` it has rendered
  // about that many milliseconds of samples since the first tone was played.
  const auto renderUntil = [&](double ms) {
    while (static_cast<double>(schedule.renderedSamples()) < ms * kSpeakerRate / 1000.0) {
      schedule.render(block.data(), block.size());
      samples.insert(samples.end(), block.begin(), block.end());
    }
  };
  double lastEndMs = 0;
  for (const ToneRecord& tone : tones) {
    // The program plays a tone when the one before it has ended: by then the
    // device has rendered the samples up to that time. A gap in program time
    // before it is the program's pause, which ends a run.
    if (tone.startMs != lastEndMs) schedule.endRun();
    renderUntil(tone.startMs);
    EXPECT_TRUE(schedule.add(tone.frequency, tone.startMs, tone.durationMs, tone.startMs));
    lastEndMs = tone.startMs + tone.durationMs;
  }
  schedule.endRun();
  renderUntil(endMs + 1000.0 * kDeviceLead / kSpeakerRate);
  const auto from = std::min<std::size_t>(kDeviceLead, samples.size());
  const auto to = std::min<std::size_t>(from + WavWriter::sampleAt(endMs), samples.size());
  return {samples.begin() + static_cast<std::ptrdiff_t>(from), samples.begin() + static_cast<std::ptrdiff_t>(to)};
}

std::vector<std::int16_t> recordedToFile(const std::vector<ToneRecord>& tones, double endMs) {
  const TempFolder folder;
  const std::string path = folder.path() + "/tones.wav";
  WavWriter wav;
  std::string error;
  EXPECT_TRUE(wav.open(path, error)) << error;
  for (const ToneRecord& tone : tones) {
    EXPECT_TRUE(wav.addTone(tone.frequency, tone.startMs, tone.durationMs, error)) << error;
  }
  EXPECT_TRUE(wav.finish(endMs, error)) << error;
  std::ifstream in(path, std::ios::binary);
  const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
  constexpr std::size_t kHeaderBytes = 44;
  std::vector<std::int16_t> samples;
  for (std::size_t at = kHeaderBytes; at + 1 < bytes.size(); at += 2) {
    samples.push_back(static_cast<std::int16_t>(bytes[at] | bytes[at + 1] << 8));
  }
  return samples;
}

double powerAt(const std::vector<std::int16_t>& samples, std::size_t from, std::size_t count, double frequency) {
  // Goertzel's recurrence at any frequency (not only a DFT bin's), over a
  // Hann window so that the other tones' leakage stays low.
  const double w = 2 * std::numbers::pi * frequency / kSpeakerRate;
  const double coefficient = 2 * std::cos(w);
  double s1 = 0, s2 = 0;
  for (std::size_t i = 0; i < count && from + i < samples.size(); ++i) {
    const double hann = 0.5 - 0.5 * std::cos(2 * std::numbers::pi * static_cast<double>(i) / static_cast<double>(count));
    const double s0 = hann * samples[from + i] + coefficient * s1 - s2;
    s2 = s1;
    s1 = s0;
  }
  return s1 * s1 + s2 * s2 - coefficient * s1 * s2;
}

double dominantFrequency(const std::vector<std::int16_t>& samples, std::size_t from, std::size_t count, int lowHz,
                         int highHz) {
  int best = lowHz;
  double bestPower = -1;
  for (int hz = lowHz; hz <= highHz; ++hz) {
    const double power = powerAt(samples, from, count, hz);
    if (power > bestPower) {
      bestPower = power;
      best = hz;
    }
  }
  return best;
}

}  // namespace brax::testing
