// One decision of the perfect player in WebAssembly (built with emscripten
// and run in Node by bench/strategy_bench.sh): the page's 16-bit table read
// from the file named on the command line, 400 decisions at random pairs of
// scores, each with its turn solved afresh.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "strategy/perfect_player.h"
#include "strategy/table_cache.h"
#include "strategy/table_file.h"

using namespace brax::strategy;

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  const auto bytes = readBytes(argv[1]);
  std::string error;
  const auto table = bytes ? decodeTable(*bytes, &error) : std::nullopt;
  if (!table) {
    std::fprintf(stderr, "strategy_decision_wasm: %s: %s\n", argv[1], bytes ? error.c_str() : "cannot be read");
    return 1;
  }
  Situation first;
  first.shown = {1, 2, 3, 5, 5, 6};
  PerfectPlayer(*table, 1).advise(first);  // the shared tables of every throw, made once
  std::mt19937_64 random(1);
  std::vector<double> times;
  for (int i = 0; i < 400; ++i) {
    PerfectPlayer player(*table, 1);
    Situation s = first;
    s.scores = {static_cast<int>(random() % 200) * 50, static_cast<int>(random() % 200) * 50};
    const auto started = std::chrono::steady_clock::now();
    if (player.advise(s).choices.empty()) return 1;
    times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count());
  }
  std::sort(times.begin(), times.end());
  std::printf("WebAssembly, 2 players: one decision with its turn solved afresh: median %.3f ms, 99th percentile %.3f ms, "
              "at most %.3f ms (400 decisions)\n", times[times.size() / 2], times[times.size() * 99 / 100], times.back());
  return 0;
}
