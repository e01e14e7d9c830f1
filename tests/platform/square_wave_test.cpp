// The one square wave: its shape, its phase across back-to-back tones, a
// fresh wave after silence; and the window's schedule and the WAV file,
// which both make their samples with it, agreeing sample for sample.

#include "platform/square_wave.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "game/turn_endings.h"
#include "platform/pc.h"
#include "platform/script/wav_writer.h"
#include "platform/sdl/tone_schedule.h"
#include "support/speaker_samples.h"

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

/// A wave that has risen to its full height (the ramp lasts 16 samples, four
/// whole cycles at 11025 Hz, so the phase is back at the start of a cycle).
SquareWave risenWave() {
  SquareWave wave(kRate, kHigh);
  samplesOf(wave, 11025, SquareWave::kRampSamples);
  return wave;
}

TEST(SquareWaveTest, HalfOfEachCycleIsHighAndHalfLow) {
  SquareWave wave = risenWave();
  // 11025 Hz: four samples a cycle.
  EXPECT_EQ(samplesOf(wave, 11025, 8), (std::vector<std::int16_t>{kHigh, kHigh, kLow, kLow, kHigh, kHigh, kLow, kLow}));
}

TEST(SquareWaveTest, AToneRisesFromSilenceAndDiesAwayIntoIt) {
  SquareWave wave(kRate, 1600);  // steps of 100 over the 16 samples of the ramp
  EXPECT_EQ(samplesOf(wave, 11025, 16), (std::vector<std::int16_t>{100, 200, -300, -400, 500, 600, -700, -800, 900,
                                                                    1000, -1100, -1200, 1300, 1400, -1500, -1600}));
  std::vector<std::int16_t> after;
  for (int i = 0; i < 18; ++i) after.push_back(wave.silence());
  // The wave goes on at the last tone's frequency as it dies away.
  EXPECT_EQ(after, (std::vector<std::int16_t>{1500, 1400, -1300, -1200, 1100, 1000, -900, -800, 700, 600, -500, -400,
                                               300, 200, -100, 0, 0, 0}));
  EXPECT_EQ(samplesOf(wave, 11025, 3), (std::vector<std::int16_t>{100, 200, -300})) << "a fresh wave, rising again";
}

TEST(SquareWaveTest, ThePhaseRunsOnAcrossBackToBackTonesAndSilenceRestartsIt) {
  SquareWave wave = risenWave();
  EXPECT_EQ(samplesOf(wave, 11025, 1), std::vector<std::int16_t>{kHigh});
  // A tone of 7350 Hz (six samples a cycle) goes on from a quarter of a
  // cycle: two high samples where a fresh wave would have three.
  EXPECT_EQ(samplesOf(wave, 7350, 6), (std::vector<std::int16_t>{kHigh, kHigh, kLow, kLow, kLow, kHigh}));
  // Silence between tones (a frequency of 0 is silence too) starts afresh
  // once the wave has died away.
  EXPECT_EQ(samplesOf(wave, 0, SquareWave::kRampSamples).back(), 0);
  EXPECT_EQ(samplesOf(wave, 11025, 3), (std::vector<std::int16_t>{6, 12, -18}));
}

TEST(SquareWaveTest, TheWindowPlaysExactlyWhatTheSoundFileRecords) {
  // A throw's falling run of short tones back to back, a gap, a tone of no
  // frequency between two others, and tones whose edges fall between samples.
  std::vector<ToneRecord> tones;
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
  const std::vector<std::int16_t> file = testing::recordedToFile(tones, endMs);

  ToneSchedule schedule(kRate);
  schedule.setAmplitude(WavWriter::kAmplitude);
  // Queued as at program time 0 with no lead, the schedule's sample clock is
  // the file's: program time 0 is sample 0.
  double lastEndMs = 0;
  for (const ToneRecord& tone : tones) {
    // A gap in program time between two tones is the program's pause.
    if (tone.startMs != lastEndMs) schedule.endRun();
    ASSERT_TRUE(schedule.add(tone.frequency, tone.startMs, tone.durationMs, 0));
    lastEndMs = tone.startMs + tone.durationMs;
  }
  schedule.endRun();  // the program pauses or polls after its last tone
  std::vector<std::int16_t> played(file.size());
  schedule.render(played.data(), played.size());

  ASSERT_EQ(played.size(), WavWriter::sampleAt(endMs));
  for (std::size_t i = 0; i < file.size(); ++i) ASSERT_EQ(played[i], file[i]) << "sample " << i;
}

// The bust and the straight as the game plays them, with the window's audio
// device asking for blocks while the program queues each tone: the same
// samples as the file's.
TEST(SquareWaveTest, TheWindowPlaysTheBustAndTheStraightAsTheSoundFileRecordsThem) {
  for (void (*ending)() : {bustTurn, straightBonus}) {
    const std::vector<ToneRecord> tones = testing::tonesPlayedBy(ending);
    ASSERT_FALSE(tones.empty());
    const double endMs = tones.back().startMs + tones.back().durationMs + 10;
    const std::vector<std::int16_t> file = testing::recordedToFile(tones, endMs);
    const std::vector<std::int16_t> played = testing::playedInTheWindow(tones, WavWriter::kAmplitude, endMs);
    ASSERT_EQ(played.size(), file.size());
    for (std::size_t i = 0; i < file.size(); ++i) ASSERT_EQ(played[i], file[i]) << tones.size() << " tones, sample " << i;
  }
}

}  // namespace
}  // namespace brax
