// The one square wave: its shape, its phase across back-to-back tones, a
// fresh wave after silence; and the window's schedule and the WAV file,
// which both make their samples with it, agreeing sample for sample.

#include "platform/square_wave.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <vector>

#include "platform/pc.h"
#include "platform/script/wav_writer.h"
#include "platform/sdl/tone_schedule.h"
#include "support/temp_folder.h"

namespace brax {
namespace {

constexpr int kRate = 44100;
constexpr std::int16_t kHigh = 100;
constexpr std::int16_t kLow = -100;

std::vector<std::int16_t> samplesOf(SquareWave& wave, int frequency, int count) {
  std::vector<std::int16_t> samples;
  for (int i = 0; i < count; ++i) samples.push_back(wave.next(frequency));
  return samples;
}

TEST(SquareWaveTest, HalfOfEachCycleIsHighAndHalfLow) {
  SquareWave wave(kRate, kHigh);
  // 11025 Hz: four samples a cycle.
  EXPECT_EQ(samplesOf(wave, 11025, 8), (std::vector<std::int16_t>{kHigh, kHigh, kLow, kLow, kHigh, kHigh, kLow, kLow}));
}

TEST(SquareWaveTest, ThePhaseRunsOnAcrossBackToBackTonesAndSilenceRestartsIt) {
  SquareWave wave(kRate, kHigh);
  EXPECT_EQ(samplesOf(wave, 11025, 1), std::vector<std::int16_t>{kHigh});
  // A tone of 7350 Hz (six samples a cycle) goes on from a quarter of a
  // cycle: two high samples where a fresh wave would have three.
  EXPECT_EQ(samplesOf(wave, 7350, 6), (std::vector<std::int16_t>{kHigh, kHigh, kLow, kLow, kLow, kHigh}));
  // A silent tone holds the phase (a quarter of a cycle again)...
  EXPECT_EQ(samplesOf(wave, 0, 3), (std::vector<std::int16_t>{0, 0, 0}));
  EXPECT_EQ(samplesOf(wave, 11025, 2), (std::vector<std::int16_t>{kHigh, kLow}));
  // ...and silence between tones starts afresh.
  EXPECT_EQ(wave.silence(), 0);
  EXPECT_EQ(samplesOf(wave, 11025, 3), (std::vector<std::int16_t>{kHigh, kHigh, kLow}));
}

struct Tone {
  int frequency;
  double startMs;
  double durationMs;
};

/// What the WAV writer writes for `tones`, as samples, up to `endMs`.
std::vector<std::int16_t> recorded(const std::vector<Tone>& tones, double endMs) {
  const testing::TempFolder folder;
  const std::string path = folder.path() + "/tones.wav";
  WavWriter wav;
  std::string error;
  EXPECT_TRUE(wav.open(path, error)) << error;
  for (const Tone& tone : tones) EXPECT_TRUE(wav.addTone(tone.frequency, tone.startMs, tone.durationMs, error)) << error;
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

TEST(SquareWaveTest, TheWindowPlaysExactlyWhatTheSoundFileRecords) {
  // A throw's falling run of short tones back to back, a gap, a tone of no
  // frequency between two others, and tones whose edges fall between samples.
  std::vector<Tone> tones;
  double at = 0;
  for (int frequency = 1000; frequency > 960; --frequency) {
    tones.push_back({frequency, at, 0.1 * kTickMs});
    at += 0.1 * kTickMs;
  }
  at += 37.3;
  for (const int frequency : {523, 0, 659, 784}) {
    tones.push_back({frequency, at, 3 * kTickMs});
    at += 3 * kTickMs;
  }
  const double endMs = at + 20;
  const std::vector<std::int16_t> file = recorded(tones, endMs);

  ToneSchedule schedule(kRate);
  schedule.setAmplitude(WavWriter::kAmplitude);
  // Queued as at program time 0 with no lead, the schedule's sample clock is
  // the file's: program time 0 is sample 0.
  for (const Tone& tone : tones) ASSERT_TRUE(schedule.add(tone.frequency, tone.startMs, tone.durationMs, 0));
  std::vector<std::int16_t> played(file.size());
  schedule.render(played.data(), played.size());

  ASSERT_EQ(played.size(), WavWriter::sampleAt(endMs));
  for (std::size_t i = 0; i < file.size(); ++i) ASSERT_EQ(played[i], file[i]) << "sample " << i;
}

}  // namespace
}  // namespace brax
