// Pitch of the bust's falling run of tones in a WAV file of --audio-out (16-bit
// mono 44100 Hz, the window's own square-wave generator), for
// bench/window_bench.sh:
//
//   wav_pitch FILE          (a WAV file)
//   wav_pitch --raw FILE    (bare samples: what SDL's disk audio driver writes
//                            for the window's device, 16-bit mono 44100 Hz)
//       prints "WORST_PERCENT LEVEL_DB": how far the dominant frequency of the
//       worst 50 ms stretch of the run lies from the sweep's frequency at that
//       moment (401 tones of 0.1 tick from 1000 Hz down, 1 Hz apart), and the
//       level at the tones' own rate (182 Hz) over the median level from 100
//       to 400 Hz (the noise floor there).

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

}  // namespace

int main(int argc, char** argv) {
  const bool raw = argc == 3 && std::string(argv[1]) == "--raw";
  if (argc != 2 && !raw) {
    std::fprintf(stderr, "usage: wav_pitch [--raw] FILE\n");
    return 2;
  }
  const char* path = argv[argc - 1];
  std::ifstream in(path, std::ios::binary);
  const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(in), {}};
  std::vector<double> samples;
  for (std::size_t at = raw ? 0 : kHeaderBytes; at + 1 < bytes.size(); at += 2) {
    samples.push_back(static_cast<std::int16_t>(bytes[at] | bytes[at + 1] << 8));
  }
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
