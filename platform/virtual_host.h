#pragma once
// A host on a virtual clock with no window and no sound: program time passes
// only in pauses, tone waits, and 1 ms for every input poll. Unit tests
// install it; the script host builds on it.

#include <cstddef>
#include <deque>
#include <functional>

#include "platform/host.h"

namespace brax {

struct ToneRecord {
  int frequency = 0;
  double startMs = 0;
  double durationMs = 0;
};

class VirtualHost : public Host {
 public:
  /// The most recent tones kept for read-back; older ones are counted only,
  /// so a long run does not grow memory.
  static constexpr std::size_t kToneHistory = 4096;
  /// The time of day at program time 0: noon, so runs are repeatable.
  static constexpr double kStartTimeOfDay = 12 * 3600.0;

  void attach(Pc& pc) override { pc_ = &pc; }
  void poll() override;
  void waitUntil(double untilMs) override;
  double nowMs() override { return nowMs_; }
  double timeOfDay() override { return kStartTimeOfDay + nowMs_ / 1000.0; }
  void startTone(int frequency, double startMs, double durationMs) override;

  /// Called at every input poll after the clock moved on; tests push input here.
  std::function<void(Pc&)> onPoll;
  /// Called whenever program time moves on, with the new time.
  std::function<void(double)> onTime;

  const std::deque<ToneRecord>& tones() const { return tones_; }
  std::size_t tonesPlayed() const { return tonesPlayed_; }
  Pc* machine() const { return pc_; }

 protected:
  void advanceTo(double ms);

 private:
  Pc* pc_ = nullptr;
  double nowMs_ = 0;
  std::deque<ToneRecord> tones_;
  std::size_t tonesPlayed_ = 0;
};

}  // namespace brax
