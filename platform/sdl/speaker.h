#pragma once
// The PC speaker as an SDL audio device playing the tone schedule's square wave.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/sdl/tone_schedule.h"

namespace brax {

class Speaker {
 public:
  static constexpr int kSampleRate = 44100;
  /// The square wave's height at 100 %: a quarter of the 16-bit range. A
  /// square wave at full scale is harsh and loud in headphones; this keeps
  /// even --volume 100 moderate, and the default 20 % quiet.
  static constexpr int kFullScale = 8192;

  /// Opens the default audio device. Returns null with `error` set when there is none.
  static std::unique_ptr<Speaker> open(int volumePercent, std::string& error);
  ~Speaker();
  Speaker(const Speaker&) = delete;
  Speaker& operator=(const Speaker&) = delete;

  /// Queues a tone of program time [startMs, startMs + durationMs), added at nowMs.
  void play(int frequency, double startMs, double durationMs, double nowMs);

  /// The amplitude for a volume in percent (clamped to 0..100).
  static std::int16_t amplitudeFor(int volumePercent);

 private:
  Speaker(std::uint32_t device, std::unique_ptr<ToneSchedule> schedule);

  std::uint32_t device_ = 0;
  std::unique_ptr<ToneSchedule> schedule_;  // the audio thread renders it until the device is closed
};

}  // namespace brax
