#include "platform/sdl/tone_schedule.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/pc.h"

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
  EXPECT_EQ(end - first, expected);  // 97165 samples: 40.1 ticks
  EXPECT_EQ(sounding, expected);     // and not one silent sample inside
}

TEST(ToneSchedule, TheSquareWaveHasTheTonesFrequency) {
  ToneSchedule schedule(kRate);
  schedule.setAmplitude(500);
  ASSERT_TRUE(schedule.add(441, 0, 100, 0));  // 441 Hz: 100 samples per period at 44100 Hz
  std::vector<std::int16_t> samples(4410);
  schedule.render(samples.data(), samples.size());
  EXPECT_EQ(samples[0], 500);
  EXPECT_EQ(samples[49], 500);
  EXPECT_EQ(samples[50], -500);
  EXPECT_EQ(samples[99], -500);
  EXPECT_EQ(samples[100], 500);
  EXPECT_EQ(samples[4399], -500);
  EXPECT_EQ(samples[4409], 500);  // the last sample of the tone: the 45th period has begun
  std::vector<std::int16_t> after(10);
  schedule.render(after.data(), after.size());
  EXPECT_EQ(after, std::vector<std::int16_t>(10, 0));  // the tone is over: silence
  EXPECT_TRUE(schedule.queued().empty());
}

TEST(ToneSchedule, ATonePlayedLaterStartsALeadAheadOfTheAudioAndNeverOverlaps) {
  ToneSchedule schedule(kRate);
  schedule.setLeadSamples(kLead);
  ASSERT_TRUE(schedule.add(800, 0, 10, 0));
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

}  // namespace
}  // namespace brax
