// The sound of a run of tones as it was played: a WAV file of --audio-out
// (16-bit mono 44100 Hz, the window's own square-wave generator), or bare
// samples of the same kind recorded from a sound server's monitor, for
// bench/window_bench.sh and the window tests:
//
//   wav_pitch [--raw] FILE
//       the bust's falling run (401 tones of 0.1 tick from 1000 Hz down, 1 Hz
//       apart): prints "WORST_PERCENT LEVEL_DB", how far the dominant
//       frequency of the worst 50 ms stretch of the run lies from the sweep's
//       frequency at that moment, and the level at the tones' own rate
//       (182 Hz) over the median level from 100 to 400 Hz (the noise floor there).
//   wav_pitch --gaps [--raw] FILE
//       any run of tones: prints "GAPS LOST_SAMPLES LONGEST_MS SOUNDING_MS",
//       the silences within the sound (from its first sample that is not
//       silent to its last), the samples they hold, the longest in
//       milliseconds, and how long the sound lasts from first to last.
//   --raw: bare samples (no WAV header).

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <numbers>
#include <string>
#include <vector>

namespace {

constexpr int kRate = 44100;
constexpr std::size_t kHeaderBytes = 44;
constexpr std::size_t kStretch = kRate / 20;        // 50 ms
constexpr double kToneMs = 0.1 * 1000.0 / 18.2;     // 0.1 tick
constexpr int kRunTones = 401;
// A square wave is at full height but for the few samples of its rise from
// silence and its dying away after, so samples this close to 0 are silence
// (a sound server may add a rounding step of its own)...
constexpr double kSilentBelow = 64;
// ...and this many of them in a row within the sound are a gap: far longer
// than the ramps (16 samples) seen where the wave of a run begins and ends.
constexpr std::size_t kGapSamples = 24;

double powerAt(const std::vector<double>& s, std::size_t from, std::size_t count, double hz) {
  const double c = 2 * std::cos(2 * std::numbers::pi * hz / kRate);
  double s1 = 0, s2 = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const double hann = 0.5 - 0.5 * std::cos(2 * std::numbers::pi * static_cast<double>(i) / static_cast<double>(count));
    const double s0 = hann * s[from + i] + c * s1 - s2;
    s2 = s1;
    s1 = s0;
  }
  return s1 * s1 + s2 * s2 - c * s1 * s2;
}

bool silent(double sample) { return std::abs(sample) < kSilentBelow; }

// The gaps between the first and the last sample that is not silent.
int printGaps(const std::vector<double>& samples, const char* path) {
  const auto first = std::find_if_not(samples.begin(), samples.end(), silent);
  if (first == samples.end()) {
    std::fprintf(stderr, "wav_pitch: no sound in %s\n", path);
    return 1;
  }
  const auto last = std::find_if_not(samples.rbegin(), samples.rend(), silent).base();
  std::size_t gaps = 0, lost = 0, longest = 0, quiet = 0;
  for (auto at = first; at != last; ++at) {
    if (silent(*at)) {
      ++quiet;
      continue;
    }
    if (quiet >= kGapSamples) {
      ++gaps;
      lost += quiet;
      longest = std::max(longest, quiet);
    }
    quiet = 0;
  }
  const auto ms = [](std::size_t count) { return static_cast<double>(count) * 1000.0 / kRate; };
  std::printf("%zu %zu %.1f %.1f\n", gaps, lost, ms(longest), ms(static_cast<std::size_t>(last - first)));
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  const auto option = [&args](const char* name) {
    const auto found = std::find(args.begin(), args.end(), name);
    if (found == args.end()) return false;
    args.erase(found);
    return true;
  };
  const bool gaps = option("--gaps");
  const bool raw = option("--raw");
  if (args.size() != 1) {
    std::fprintf(stderr, "usage: wav_pitch [--gaps] [--raw] FILE\n");
    return 2;
  }
  const char* path = args[0].c_str();
  std::ifstream in(path, std::ios::binary);
  const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(in), {}};
  std::vector<double> samples;
  for (std::size_t at = raw ? 0 : kHeaderBytes; at + 1 < bytes.size(); at += 2) {
    samples.push_back(static_cast<std::int16_t>(bytes[at] | bytes[at + 1] << 8));
  }
  if (gaps) return printGaps(samples, path);
  const auto first = std::find_if(samples.begin(), samples.end(), [](double v) { return v != 0; });
  if (first == samples.end()) {
    std::fprintf(stderr, "wav_pitch: no sound in %s\n", path);
    return 1;
  }
  const auto start = static_cast<std::size_t>(first - samples.begin());
  const auto runSamples = static_cast<std::size_t>(kRunTones * kToneMs * kRate / 1000);
  if (start + runSamples > samples.size()) {
    std::fprintf(stderr, "wav_pitch: the run is cut short in %s\n", path);
    return 1;
  }
  double worst = 0;
  for (std::size_t from = start; from + kStretch <= start + runSamples; from += kStretch) {
    const double middleMs = (static_cast<double>(from - start) + kStretch / 2.0) * 1000.0 / kRate;
    const double sweep = 1000 - std::floor(middleMs / kToneMs);
    double best = 0, bestPower = -1;
    for (double hz = 400; hz <= 1200; hz += 1) {
      const double p = powerAt(samples, from, kStretch, hz);
      if (p > bestPower) bestPower = p, best = hz;
    }
    worst = std::max(worst, 100 * std::abs(best - sweep) / sweep);
  }
  std::vector<double> floor;
  for (int hz = 100; hz <= 400; ++hz) floor.push_back(powerAt(samples, start, runSamples, hz));
  std::nth_element(floor.begin(), floor.begin() + static_cast<std::ptrdiff_t>(floor.size() / 2), floor.end());
  const double level = powerAt(samples, start, runSamples, 1000.0 / kToneMs) / floor[floor.size() / 2];
  std::printf("%.2f %.1f\n", worst, 10 * std::log10(level));
  return 0;
}
