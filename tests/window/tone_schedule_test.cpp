#include "platform/sdl/tone_schedule.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "game/turn_endings.h"
#include "platform/pc.h"
#include "support/speaker_samples.h"

namespace brax {
namespace {

constexpr int kRate = 44100;
constexpr std::int64_t kLead = 1906;  // what the speaker uses with a 512-sample device buffer

// Queues `count` tones of `ticks` the way playTone does: each starts where
// the previous one ends.
void queueRun(ToneSchedule& schedule, int count, double ticks, double startMs) {
  double start = startMs;
  for (int i = 0; i < count; ++i) {
    const double duration = ticks * kTickMs;
    ASSERT_TRUE(schedule.add(1000, start, duration, start));
    start += duration;
  }
}

TEST(ToneSchedule, BackToBackTonesFollowEachOtherWithoutAGap) {
  ToneSchedule schedule(kRate);
  schedule.setLeadSamples(kLead);
  queueRun(schedule, 200, 0.1, 12.5);
  const std::vector<ToneSchedule::PlacedTone> tones = schedule.queued();
  ASSERT_EQ(tones.size(), 200u);
  EXPECT_EQ(tones.front().startSample, kLead);  // the run starts a lead ahead of the audio
  for (std::size_t i = 1; i < tones.size(); ++i) ASSERT_EQ(tones[i].startSample, tones[i - 1].endSample) << i;
}

TEST(ToneSchedule, FourHundredAndOneTonesOfATenthOfATickLastFortyPointOneTicks) {
  ToneSchedule schedule(kRate);
  schedule.setLeadSamples(kLead);
  schedule.setAmplitude(1000);
  // Rendered as the audio device would while the program queues: the queue
  // never needs to hold the whole run.
  std::vector<std::int16_t> samples;
  std::vector<std::int16_t> block(441);
  double start = 0;
  for (int i = 0; i < 401; ++i) {
    const double duration = 0.1 * kTickMs;
    ASSERT_TRUE(schedule.add(1000, start, duration, start));
    start += duration;
    while (static_cast<double>(schedule.renderedSamples()) < start * kRate / 1000.0) {
      schedule.render(block.data(), block.size());
      samples.insert(samples.end(), block.begin(), block.end());
    }
  }
  schedule.endRun();  // the program polls after the run
  for (int i = 0; i < 20; ++i) {
    schedule.render(block.data(), block.size());
    samples.insert(samples.end(), block.begin(), block.end());
  }
  std::size_t first = 0;
  while (first < samples.size() && samples[first] == 0) ++first;
  std::size_t end = samples.size();
  while (end > first && samples[end - 1] == 0) --end;
  std::size_t sounding = 0;
  for (std::size_t i = first; i < end; ++i) sounding += samples[i] != 0 ? 1 : 0;
  const auto expected = static_cast<std::size_t>(std::llround(40.1 * kTickMs * kRate / 1000.0));
  EXPECT_EQ(first, static_cast<std::size_t>(kLead));
  // 97165 samples (40.1 ticks), then the wave dies away over the ramp's last
  // 15 samples, and not one silent sample inside.
  EXPECT_EQ(end - first, expected + SquareWave::kRampSamples - 1);
  EXPECT_EQ(sounding, end - first);
}

TEST(ToneSchedule, TheSquareWaveHasTheTonesFrequency) {
  ToneSchedule schedule(kRate);
  schedule.setAmplitude(500);
  ASSERT_TRUE(schedule.add(441, 0, 100, 0));  // 441 Hz: 100 samples per period at 44100 Hz
  schedule.endRun();  // the program pauses after the tone
  std::vector<std::int16_t> samples(4410);
  schedule.render(samples.data(), samples.size());
  // The first samples rise from silence; from the 16th on the wave is whole.
  for (int i = 0; i < SquareWave::kRampSamples; ++i) EXPECT_EQ(samples[i], 500 * (i + 1) / 16) << i;
  EXPECT_EQ(samples[49], 500);
  EXPECT_EQ(samples[50], -500);
  EXPECT_EQ(samples[99], -500);
  EXPECT_EQ(samples[100], 500);
  EXPECT_EQ(samples[4399], -500);
  EXPECT_EQ(samples[4409], 500);  // the last sample of the tone: the 45th period has begun
  std::vector<std::int16_t> after(20);
  schedule.render(after.data(), after.size());
  // The tone is over: its wave dies away (the 45th period goes on high), then silence.
  for (int i = 0; i < 20; ++i) EXPECT_EQ(after[i], i < 15 ? 500 * (15 - i) / 16 : 0) << i;
  EXPECT_TRUE(schedule.queued().empty());
}

TEST(ToneSchedule, ATonePlayedLaterStartsALeadAheadOfTheAudioAndNeverOverlaps) {
  ToneSchedule schedule(kRate);
  schedule.setLeadSamples(kLead);
  ASSERT_TRUE(schedule.add(800, 0, 10, 0));
  schedule.endRun();  // the program pauses
  std::vector<std::int16_t> block(4410);
  schedule.render(block.data(), block.size());  // 100 ms of audio pass
  ASSERT_TRUE(schedule.add(900, 100, 10, 100));
  ASSERT_EQ(schedule.queued().size(), 1u);
  EXPECT_EQ(schedule.queued().front().startSample, 4410 + kLead);

  // Played again before the last one has been rendered, with a gap in
  // program time of less than the lead: it follows the queued one.
  ASSERT_TRUE(schedule.add(700, 110.5, 10, 110.5));
  const std::vector<ToneSchedule::PlacedTone> tones = schedule.queued();
  ASSERT_EQ(tones.size(), 2u);
  EXPECT_GE(tones[1].startSample, tones[0].endSample);
}

TEST(ToneSchedule, AProgramWokenLateStillGivesOneUnbrokenWave) {
  // 50 back-to-back tones, the program adding each one 80 ms late (far more
  // than the lead), while the device renders on in real time: the wave of
  // each tone is held on until the next comes, so there is no silent sample
  // between the first tone and the last, and every tone keeps its length.
  ToneSchedule schedule(kRate);
  schedule.setLeadSamples(kLead);
  schedule.setAmplitude(1000);
  constexpr double kLateMs = 80;
  const double duration = 0.1 * kTickMs;
  std::vector<std::int16_t> samples;
  std::vector<std::int16_t> block(512);
  const auto renderUntil = [&](double ms) {
    while (static_cast<double>(schedule.renderedSamples()) < ms * kRate / 1000.0) {
      schedule.render(block.data(), block.size());
      samples.insert(samples.end(), block.begin(), block.end());
    }
  };
  double start = 0;
  double lateness = 0;  // the run slips by the program's lateness, which is left out of it
  for (int i = 0; i < 50; ++i) {
    renderUntil(start + lateness);
    ASSERT_TRUE(schedule.add(1000 - i, start, duration, start + lateness + (i > 0 ? kLateMs : 0)));
    if (i > 0) lateness += kLateMs;
    start += duration;
    renderUntil(start + lateness + kLateMs);
  }
  renderUntil(start + lateness + 1000);
  const auto first = std::find_if(samples.begin(), samples.end(), [](std::int16_t v) { return v != 0; });
  ASSERT_NE(first, samples.end());
  const std::vector<ToneSchedule::PlacedTone> left = schedule.queued();
  EXPECT_TRUE(left.empty());
  // The program polls after the run: the last tone's wave is not held on.
  schedule.endRun();
  renderUntil(start + lateness + 1000);
  const auto last = std::find_if(samples.rbegin(), samples.rend(), [](std::int16_t v) { return v != 0; }).base();
  EXPECT_EQ(std::count(first, last, std::int16_t{0}), 0) << "silent samples inside the run";
  // Each tone's wave was held on while the program was late: 80 ms, and up
  // to one more block of the device's, which renders in whole blocks.
  const double soundingMs = static_cast<double>(last - first) * 1000.0 / kRate;
  EXPECT_GE(soundingMs, 50 * duration + 49 * kLateMs);
  EXPECT_LE(soundingMs, 50 * duration + 49 * (kLateMs + 512 * 1000.0 / kRate) + 1);
}

TEST(ToneSchedule, AHeldWaveStopsAtAPauseOrPollOrAfterHalfASecond) {
  const auto soundingSamples = [](bool endRun) {
    ToneSchedule schedule(kRate);
    schedule.setAmplitude(1000);
    EXPECT_TRUE(schedule.add(1000, 0, 10, 0));  // 441 samples
    std::vector<std::int16_t> samples(1000);
    schedule.render(samples.data(), samples.size());
    if (endRun) schedule.endRun();
    std::vector<std::int16_t> more(ToneSchedule::kMaxHoldSamples + 2000);
    schedule.render(more.data(), more.size());
    samples.insert(samples.end(), more.begin(), more.end());
    EXPECT_EQ(schedule.silentSamples() > 0, true);
    const auto last = std::find_if(samples.rbegin(), samples.rend(), [](std::int16_t v) { return v != 0; }).base();
    return last - samples.begin();
  };
  // Nothing came: held on for at most kMaxHoldSamples, then the ramp down.
  EXPECT_EQ(soundingSamples(false), 441 + ToneSchedule::kMaxHoldSamples + SquareWave::kRampSamples - 1);
  // The program paused or polled at sample 1000: the wave stops there.
  EXPECT_EQ(soundingSamples(true), 1000 + SquareWave::kRampSamples - 1);
}

TEST(ToneSchedule, AToneAfterAPauseIsANewRun) {
  ToneSchedule schedule(kRate);
  schedule.setLeadSamples(kLead);
  ASSERT_TRUE(schedule.add(800, 0, 10, 0));
  schedule.endRun();  // a pause of 40 ms
  std::vector<std::int16_t> block(441);
  schedule.render(block.data(), block.size());
  ASSERT_TRUE(schedule.add(900, 50, 10, 50));
  const std::vector<ToneSchedule::PlacedTone> tones = schedule.queued();
  ASSERT_EQ(tones.size(), 2u);
  EXPECT_EQ(tones[1].startSample, 441 + kLead) << "placed a lead ahead of the audio, the pause kept";
}

TEST(ToneSchedule, TheQueueIsBoundedAndBadTimesAreRefused) {
  ToneSchedule schedule(kRate);
  double start = 0;
  std::size_t accepted = 0;
  for (std::size_t i = 0; i < ToneSchedule::kCapacity + 50; ++i) {
    accepted += schedule.add(1000, start, 1, start) ? 1 : 0;
    start += 1;
  }
  EXPECT_EQ(accepted, ToneSchedule::kCapacity);
  EXPECT_EQ(schedule.queued().size(), ToneSchedule::kCapacity);

  ToneSchedule other(kRate);
  EXPECT_FALSE(other.add(1000, NAN, 10, 0));
  EXPECT_FALSE(other.add(1000, 0, INFINITY, 0));
  EXPECT_FALSE(other.add(1000, 0, 0, 0));
  EXPECT_FALSE(other.add(1000, 0, -5, 0));
  EXPECT_TRUE(other.queued().empty());
}

// ---- The game's own runs of tones, as the window plays them ----

using testing::dominantFrequency;
using testing::kSpeakerRate;
using testing::powerAt;

constexpr std::int16_t kAmplitude = 8192;
constexpr std::size_t kStretch = kSpeakerRate / 20;  // 50 ms

double endOf(const std::vector<ToneRecord>& tones) { return tones.back().startMs + tones.back().durationMs; }

/// The frequency of the tone sounding at program time `ms`.
int frequencyAt(const std::vector<ToneRecord>& tones, double ms) {
  for (const ToneRecord& tone : tones) {
    if (ms < tone.startMs + tone.durationMs) return tone.frequency;
  }
  return 0;
}

double msAt(double sample) { return sample * 1000.0 / kSpeakerRate; }

// The bust's 401 tones of 0.1 tick fall from 1000 to 600 Hz: every 50 ms of
// it sounds at the falling frequency of that moment, which a wave restarted
// at every tone would not (it sounds about 9 % low).
TEST(ToneSchedule, EveryStretchOfTheBustSoundsAtTheFrequencyOfItsMoment) {
  const std::vector<ToneRecord> tones = testing::tonesPlayedBy(bustTurn);
  ASSERT_EQ(tones.size(), 401u);
  const std::vector<std::int16_t> samples = testing::playedInTheWindow(tones, kAmplitude, endOf(tones));
  std::size_t stretches = 0;
  for (std::size_t from = 0; from + kStretch <= samples.size(); from += kStretch, ++stretches) {
    const int expected = frequencyAt(tones, msAt(static_cast<double>(from) + kStretch / 2.0));
    const double found = dominantFrequency(samples, from, kStretch, 400, 1200);
    EXPECT_NEAR(found, expected, 0.01 * expected) << "the 50 ms from " << msAt(static_cast<double>(from)) << " ms";
  }
  EXPECT_EQ(stretches, 44u);  // 2.2 s
}

// Tones of 0.1 tick follow each other 182 times a second: a wave restarted
// at each of them sounds that rate; a wave that runs on has nothing there
// above the noise floor between 100 and 400 Hz.
TEST(ToneSchedule, TheBustHasNothingAtTheRateOfItsTones) {
  const std::vector<ToneRecord> tones = testing::tonesPlayedBy(bustTurn);
  const std::vector<std::int16_t> samples = testing::playedInTheWindow(tones, kAmplitude, endOf(tones));
  std::vector<double> floor;
  for (int hz = 100; hz <= 400; ++hz) floor.push_back(powerAt(samples, 0, samples.size(), hz));
  std::nth_element(floor.begin(), floor.begin() + static_cast<std::ptrdiff_t>(floor.size() / 2), floor.end());
  const double median = floor[floor.size() / 2];
  const double at182 = powerAt(samples, 0, samples.size(), 1000.0 / (0.1 * kTickMs));
  EXPECT_LT(at182, 4 * median);
}

// The straight's six notes of 4 ticks: each 50 ms within a note at its frequency.
TEST(ToneSchedule, EveryStretchOfTheStraightSoundsAtItsNote) {
  const std::vector<ToneRecord> tones = testing::tonesPlayedBy(straightBonus);
  ASSERT_EQ(tones.size(), 6u);
  const std::vector<std::int16_t> samples = testing::playedInTheWindow(tones, kAmplitude, endOf(tones));
  std::size_t stretches = 0;
  for (std::size_t from = 0; from + kStretch <= samples.size(); from += kStretch) {
    const int first = frequencyAt(tones, msAt(static_cast<double>(from)));
    if (first != frequencyAt(tones, msAt(static_cast<double>(from + kStretch - 1)))) continue;  // across two notes
    EXPECT_NEAR(dominantFrequency(samples, from, kStretch, 800, 1500), first, 0.01 * first)
        << "the 50 ms from " << msAt(static_cast<double>(from)) << " ms";
    ++stretches;
  }
  EXPECT_GE(stretches, 18u);  // at least three in each note of 220 ms
}

}  // namespace
}  // namespace brax
