#include "platform/sdl/tone_schedule.h"

#include <algorithm>
#include <cmath>

namespace brax {

namespace {
// Two program times this close are the same instant: a tone queued behind
// another starts at exactly the time the previous one ends, so anything
// wider than rounding would join tones that the program spaced apart.
constexpr double kSameInstantMs = 1e-6;
}  // namespace

ToneSchedule::ToneSchedule(int sampleRate) : sampleRate_(std::max(sampleRate, 1)), wave_(sampleRate_, 0) {}

void ToneSchedule::setAmplitude(std::int16_t amplitude) {
  std::lock_guard lock(mutex_);
  wave_.setAmplitude(amplitude);
}

std::int64_t ToneSchedule::sampleAt(double ms) const {
  return anchorSample_ + std::llround((ms - anchorMs_) * sampleRate_ / 1000.0);
}

void ToneSchedule::setLeadSamples(std::int64_t leadSamples) {
  std::lock_guard lock(mutex_);
  leadSamples_ = std::max<std::int64_t>(leadSamples, 0);
}

bool ToneSchedule::add(int frequency, double startMs, double durationMs, double nowMs) {
  if (!std::isfinite(startMs) || !std::isfinite(durationMs) || !std::isfinite(nowMs) || durationMs <= 0) return false;
  std::lock_guard lock(mutex_);
  if (tones_.size() >= kCapacity) return false;

  const double lateMs = haveLast_ ? startMs - lastEndMs_ : 0;
  const bool exactlyAfter = haveLast_ && std::abs(lateMs) < kSameInstantMs;
  const bool follows = exactlyAfter || (inRun_ && lateMs > 0);
  // The audio side has not passed the last tone's end, or holds its wave on.
  const bool reachable = lastEndSample_ >= rendered_ || (inRun_ && rendered_ < lastEndSample_ + kMaxHoldSamples);
  std::int64_t start = 0;
  if (follows && reachable) {
    // On from the last tone, the run kept on program time: a tone given a
    // little late (the program woke late, or was held up between two tones)
    // fills the time from the last one's end to its own end. Where the audio
    // side has already passed the last end, holding its wave on, the tone
    // starts there and the rest of the run moves on with it.
    start = std::max(lastEndSample_, rendered_);
    if (sampleAt(startMs) < start) anchorSample_ += start - sampleAt(startMs);
  } else {
    // A new run of tones, or the audio side has already passed where this one
    // would go: map program time afresh, now being a lead ahead of what was
    // rendered, and never overlap a tone still queued. A tone added after its
    // start (the device woken from its rest first) is placed whole.
    anchorMs_ = std::min(nowMs, startMs);
    anchorSample_ = rendered_ + leadSamples_;
    start = std::max(sampleAt(startMs), rendered_);
    if (haveLast_) start = std::max(start, lastEndSample_);
    anchorSample_ += start - sampleAt(startMs);  // the run's own times are measured from its start
  }
  const std::int64_t end = std::max(sampleAt(startMs + durationMs), start);
  tones_.push_back({frequency, start, end});
  haveLast_ = true;
  inRun_ = true;
  lastEndMs_ = startMs + durationMs;
  lastEndSample_ = end;
  lastFrequency_ = frequency;
  return true;
}

void ToneSchedule::endRun() {
  std::lock_guard lock(mutex_);
  inRun_ = false;
}

void ToneSchedule::render(std::int16_t* out, std::size_t count) {
  std::lock_guard lock(mutex_);
  for (std::size_t i = 0; i < count; ++i) {
    const std::int64_t position = rendered_ + static_cast<std::int64_t>(i);
    while (!tones_.empty() && tones_.front().endSample <= position) tones_.pop_front();
    if (!tones_.empty()) {
      const bool sounding = tones_.front().startSample <= position;
      out[i] = sounding ? wave_.next(tones_.front().frequency) : wave_.silence();
    } else if (inRun_ && position >= lastEndSample_ && position < lastEndSample_ + kMaxHoldSamples) {
      out[i] = wave_.next(lastFrequency_);
    } else {
      out[i] = wave_.silence();
    }
  }
  rendered_ += static_cast<std::int64_t>(count);
  while (!tones_.empty() && tones_.front().endSample <= rendered_) tones_.pop_front();
}

std::vector<ToneSchedule::PlacedTone> ToneSchedule::queued() const {
  std::lock_guard lock(mutex_);
  return {tones_.begin(), tones_.end()};
}

std::int64_t ToneSchedule::silentSamples() const {
  std::lock_guard lock(mutex_);
  if (!tones_.empty()) return 0;
  const std::int64_t quietFrom = haveLast_ ? lastEndSample_ + (inRun_ ? kMaxHoldSamples : 0) : 0;
  return std::max<std::int64_t>(rendered_ - quietFrom, 0);
}

std::int64_t ToneSchedule::renderedSamples() const {
  std::lock_guard lock(mutex_);
  return rendered_;
}

}  // namespace brax
