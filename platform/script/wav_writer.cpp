/*
 * Streams square-wave tones and the silences between them into a WAV file. Opening writes a header
 * for zero samples, each tone first fills the gap before it, and finishing pads to the end time
 * and rewrites the header with the real size. The count of samples written is the shared position
 * that decides what is still to be added. A failed write while opening or finishing discards the
 * temporary here, but after a failed tone that is left to the caller.
 */
#include "platform/script/wav_writer.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace brax {

namespace {

constexpr std::uint32_t kHeaderBytes = 44;  // RIFF, fmt and data chunk headers of a PCM file
constexpr std::uint32_t kBytesPerSample = 2;
// Ties the public limit to this layout: data bytes top out at 4294967250, so adding 36 for the
// RIFF size still fits 32 bits.
static_assert(WavWriter::kMaxSamples == (0xFFFFFFFFull - kHeaderBytes) / kBytesPerSample);

// Lowest byte first whatever the processor's own order, as WAV needs: 44100 (0xAC44) is stored as
// 44 AC 00 00.
void put32(std::uint8_t* at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) at[i] = static_cast<std::uint8_t>(value >> (8 * i));
}
void put16(std::uint8_t* at, std::uint16_t value) {
  at[0] = static_cast<std::uint8_t>(value);
  at[1] = static_cast<std::uint8_t>(value >> 8);
}

std::array<std::uint8_t, kHeaderBytes> header(std::uint64_t samples) {
  const auto dataBytes = static_cast<std::uint32_t>(samples * kBytesPerSample);
  std::array<std::uint8_t, kHeaderBytes> h{};
  std::memcpy(&h[0], "RIFF", 4);
  // The RIFF size leaves out its own first 8 bytes, hence 44 - 8 = 36 plus the data.
  put32(&h[4], 36 + dataBytes);
  std::memcpy(&h[8], "WAVE", 4);
  std::memcpy(&h[12], "fmt ", 4);
  put32(&h[16], 16);  // size of the fmt chunk
  put16(&h[20], 1);   // PCM
  put16(&h[22], 1);   // mono
  put32(&h[24], WavWriter::kSampleRate);
  put32(&h[28], WavWriter::kSampleRate * kBytesPerSample);
  put16(&h[32], kBytesPerSample);
  put16(&h[34], 16);  // bits per sample
  std::memcpy(&h[36], "data", 4);
  put32(&h[40], dataBytes);
  return h;
}

}  // namespace

std::uint64_t WavWriter::sampleAt(double ms) {
  // The negated test also sends NaN to 0, which a plain ms <= 0 would let through.
  if (!(ms > 0)) return 0;
  return static_cast<std::uint64_t>(std::llround(ms * kSampleRate / 1000.0));
}

bool WavWriter::open(const std::string& path, std::string& error) {
  written_ = 0;
  cut_ = false;
  wave_ = SquareWave(kSampleRate, kAmplitude);
  if (!file_.open(path, error)) return false;
  const auto h = header(0);  // completed by finish
  if (std::fwrite(h.data(), 1, h.size(), file_.file()) != h.size()) {
    error = "cannot write " + path + ": " + std::strerror(errno);
    file_.discard();
    return false;
  }
  return true;
}

bool WavWriter::writeSamples(std::uint64_t until, bool tone, int frequency, std::string& error) {
  // Reaching the limit is not an error: the excess is dropped, the cut is remembered for the
  // notice, and the call still succeeds.
  if (until > maxSamples_) {
    cut_ = true;
    until = maxSamples_;
  }
  constexpr std::size_t kChunk = 4096;  // samples per write: small buffer, few calls
  std::array<std::uint8_t, kChunk * kBytesPerSample> buffer{};
  // Does nothing when the target is already behind what is written, which is how overlapping sound
  // gets dropped.
  while (written_ < until) {
    const std::size_t count = static_cast<std::size_t>(std::min<std::uint64_t>(kChunk, until - written_));
    for (std::size_t i = 0; i < count; ++i) {
      const std::int16_t sample = tone ? wave_.next(frequency) : wave_.silence();
      put16(&buffer[i * kBytesPerSample], static_cast<std::uint16_t>(sample));
    }
    if (std::fwrite(buffer.data(), kBytesPerSample, count, file_.file()) != count) {
      error = "cannot write " + file_.path() + ": " + std::strerror(errno);
      return false;
    }
    written_ += count;
  }
  return true;
}

std::string WavWriter::cutNotice() const {
  if (!cut_) return {};
  // Rounded down to whole seconds: 2147483625 / 44100 gives 48695, shown as 13:31:35.
  const std::uint64_t seconds = maxSamples_ / kSampleRate;
  char at[32];
  std::snprintf(at, sizeof at, "%llu:%02llu:%02llu", static_cast<unsigned long long>(seconds / 3600),
                static_cast<unsigned long long>(seconds / 60 % 60), static_cast<unsigned long long>(seconds % 60));
  return file_.path() + ": the sound after " + at + " of program time is not in it (a WAV file holds at most 4 GiB)";
}

bool WavWriter::addTone(int frequency, double startMs, double durationMs, std::string& error) {
  if (!isOpen()) return true;
  const std::uint64_t start = sampleAt(startMs);
  const std::uint64_t end = sampleAt(startMs + durationMs);
  if (start > written_ && !writeSamples(start, false, 0, error)) return false;
  // With 2205 samples written (50 ms), a tone from 40 to 60 ms spans 1764 to 2646, so only its
  // last 441 samples are added.
  return writeSamples(end, true, frequency, error);
}

bool WavWriter::finish(double endMs, std::string& error) {
  if (!isOpen()) return true;
  if (!writeSamples(sampleAt(endMs), false, 0, error)) {
    file_.discard();
    return false;
  }
  const auto h = header(written_);
  if (std::fseek(file_.file(), 0, SEEK_SET) != 0 || std::fwrite(h.data(), 1, h.size(), file_.file()) != h.size()) {
    error = "cannot write " + file_.path() + ": " + std::strerror(errno);
    file_.discard();
    return false;
  }
  return file_.commit(error);
}

}  // namespace brax
