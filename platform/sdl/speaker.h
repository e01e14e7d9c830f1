#pragma once
// The PC speaker as an SDL audio device playing the tone schedule's square
// wave. The device rests (is closed, so no audio thread wakes) once it has
// played a few seconds of silence, and opens again for the next tone.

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
  /// Silence played before the device rests: three seconds, as the page's
  /// audio clock, so a game's run of sounds keeps its device open.
  static constexpr std::int64_t kRestAfterSamples = 3 * kSampleRate;

  /// Opens the default audio device. Returns null with `error` set when there is none.
  static std::unique_ptr<Speaker> open(int volumePercent, std::string& error);
  ~Speaker();
  Speaker(const Speaker&) = delete;
  Speaker& operator=(const Speaker&) = delete;

  /// Opens the device again if it rests. Waking takes a few milliseconds,
  /// well within the lead ahead of the device at which a tone is placed, so
  /// a tone played once it is awake (with the time read after) sounds as
  /// soon as from a device that never rested.
  void wake();
  /// Queues a tone of program time [startMs, startMs + durationMs), added at
  /// nowMs (silent while the device rests).
  void play(int frequency, double startMs, double durationMs, double nowMs);
  /// The program paused or polled: the run of tones is over (ToneSchedule::endRun).
  void endRun() { schedule_->endRun(); }
  /// Lets the device rest once it has played kRestAfterSamples of silence
  /// since the last tone ended (the host calls it now and then).
  void restIfSilent();
  /// Whether the device is open (not resting).
  bool awake() const { return device_ != 0; }

  /// The amplitude for a volume in percent (clamped to 0..100).
  static std::int16_t amplitudeFor(int volumePercent);

 private:
  explicit Speaker(std::unique_ptr<ToneSchedule> schedule);
  /// Opens the device on the schedule and starts it. Returns false with `error` set.
  bool openDevice(std::string& error);

  std::uint32_t device_ = 0;  // 0 while the device rests
  bool failed_ = false;       // it could not be opened again: silent from then on
  std::unique_ptr<ToneSchedule> schedule_;  // the audio thread renders it while the device is open
};

}  // namespace brax
