#pragma once
// The speaker's tones placed on the audio sample clock, and the square wave
// they make (platform/square_wave.h, the same as the WAV writer's). Program time is mapped to sample positions once per run of
// back-to-back tones, so a tone that starts where the previous one ends
// follows it with no gap and no overlap in samples, and a long run of short
// tones lasts exactly as long as its durations add up to.
//
// A run of tones is the program's tones with neither a pause nor an input
// poll between them (as the bust's falling sweep): on the PC nothing took
// time between them. The last tone's wave is held on past its end until the
// program adds the next, or pauses or polls (endRun), so that a program woken
// late on a busy machine still gives one unbroken wave: a tone given a
// little late fills the time since the last one's end, and when the program
// was later than the audio side's lead, the rest of the run sounds that much
// later.
//
// The program side adds tones, the audio side renders samples; a mutex
// guards the queue between them, and the queue is bounded.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <mutex>
#include <vector>

#include "platform/square_wave.h"

namespace brax {

class ToneSchedule {
 public:
  /// Tones waiting or sounding at one time. The program waits for each tone
  /// before the next, so only the tones of the lead time can be queued; this
  /// bounds the queue far above that.
  static constexpr std::size_t kCapacity = 256;
  /// The longest a tone's wave is held on for the tone that follows it: a
  /// program this late has stopped (closed, interrupted) rather than fallen
  /// behind, and the wave stops (half a second at 44100 Hz).
  static constexpr std::int64_t kMaxHoldSamples = 22050;

  struct PlacedTone {
    int frequency = 0;
    std::int64_t startSample = 0;  // first sample of the tone
    std::int64_t endSample = 0;    // first sample after it
  };

  explicit ToneSchedule(int sampleRate);

  /// How far ahead of the samples already rendered a new run of tones is
  /// placed, so that the audio side has not yet passed a tone's place when
  /// the program, woken at the previous tone's end, adds it: at least the
  /// device's buffer plus the program's usual wake-up delay. (A program later
  /// than that is caught by the held wave of a run.)
  void setLeadSamples(std::int64_t leadSamples);

  /// The square wave's height: samples are +amplitude or -amplitude while a tone sounds, 0 otherwise.
  void setAmplitude(std::int16_t amplitude);

  /// Places a tone of program time [startMs, startMs + durationMs), added at
  /// program time nowMs: right after the last tone when it starts where that
  /// one ends or later in the same run (the run kept on program time), else as a new
  /// run, program time nowMs (or the tone's start, if that has already
  /// passed) being a lead ahead of the samples rendered, never over a tone
  /// still queued. Returns false when the queue is full and the tone is dropped.
  bool add(int frequency, double startMs, double durationMs, double nowMs);

  /// The program paused or polled: no tone of the current run follows, and
  /// the last tone's wave, if held on past its end, stops.
  void endRun();

  /// Renders the next `count` samples and moves the sample clock on.
  void render(std::int16_t* out, std::size_t count);

  /// The tones not yet wholly rendered, oldest first.
  std::vector<PlacedTone> queued() const;
  std::int64_t renderedSamples() const;
  /// Samples rendered since the last tone ended (all of them before any
  /// tone, and from the end of its held wave while that may sound); 0 while a
  /// tone is queued or sounding.
  std::int64_t silentSamples() const;

 private:
  std::int64_t sampleAt(double ms) const;

  const int sampleRate_;
  std::int64_t leadSamples_ = 0;
  mutable std::mutex mutex_;
  std::deque<PlacedTone> tones_;
  std::int64_t rendered_ = 0;
  SquareWave wave_;
  // The mapping of the current run: program time anchorMs_ is sample anchorSample_.
  double anchorMs_ = 0;
  std::int64_t anchorSample_ = 0;
  bool haveLast_ = false;
  double lastEndMs_ = 0;
  std::int64_t lastEndSample_ = 0;
  int lastFrequency_ = 0;
  bool inRun_ = false;  // no pause or poll since the last tone: its wave is held on for the next
};

}  // namespace brax
