#pragma once
// The PC speaker's output as a WAV file: 16-bit mono PCM at 44100 Hz, the
// square wave the window plays (platform/square_wave.h) for every tone and
// silence between them. Samples are streamed to a
// temporary file as tones arrive, so neither samples nor tones pile up in
// memory; the header is completed and the file renamed into place at the end.

#include <cstdint>
#include <string>

#include "platform/output/atomic_file.h"
#include "platform/square_wave.h"

namespace brax {

class WavWriter {
 public:
  static constexpr int kSampleRate = 44100;
  /// A quarter of full scale: a clear tone that is not harsh in headphones.
  static constexpr std::int16_t kAmplitude = 8192;
  /// The RIFF and data sizes are 32-bit fields, so a WAV file holds at most
  /// 4 GiB: 2147483625 samples, 13 h 31 min 35 s of sound. Samples past it
  /// are not written, and cutNotice() says so.
  static constexpr std::uint64_t kMaxSamples = (0xFFFFFFFFull - 44) / 2;

  /// `maxSamples` below kMaxSamples lets a test reach the limit quickly.
  explicit WavWriter(std::uint64_t maxSamples = kMaxSamples) : maxSamples_(maxSamples) {}

  /// Starts the temporary file. Returns false with `error` naming the path.
  bool open(const std::string& path, std::string& error);
  /// Appends silence up to `startMs`, then the tone. Tones come in time order;
  /// any part of a tone that lies before what is already written is dropped.
  bool addTone(int frequency, double startMs, double durationMs, std::string& error);
  /// Pads with silence to `endMs`, completes the header and renames the file.
  bool finish(double endMs, std::string& error);
  /// Drops the temporary; the path is left as it was.
  void discard() { file_.discard(); }
  bool isOpen() const { return file_.file() != nullptr; }
  std::uint64_t samplesWritten() const { return written_; }
  /// One line saying that sound past the size limit was left out ("FILE:
  /// the sound after 13:31:35 of program time is not in it (a WAV file holds
  /// at most 4 GiB)"); empty when everything fitted.
  std::string cutNotice() const;

  /// The sample at which program time `ms` falls (tone edges are rounded to
  /// whole samples from the start, so back-to-back tones add up exactly).
  static std::uint64_t sampleAt(double ms);

 private:
  /// Writes up to sample `until`: the tone of `frequency` Hz, or silence between tones.
  bool writeSamples(std::uint64_t until, bool tone, int frequency, std::string& error);

  AtomicFile file_;
  std::uint64_t maxSamples_;
  std::uint64_t written_ = 0;
  bool cut_ = false;  // samples past maxSamples_ were asked for
  SquareWave wave_{kSampleRate, kAmplitude};  // its phase runs on across back-to-back tones
};

}  // namespace brax
