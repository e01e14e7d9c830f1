/*
 * Solves the two-player game, exports its table of winning chances, and tests the levels by
 * simulated matches and timed decisions. printFigures solves the table afresh and tries to store
 * it at tableCachePath(); the other commands get theirs through loadTable. Commands that play
 * games keep the table, and the PolicyCache where one is used, in their own scope while playMatch
 * calls their seat maker from its threads. Results go to stdout, notes and failures to stderr. The
 * exit code is 1 when a requested output file can't be written or a timed decision brings no
 * choices.
 */
#include "commands.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <random>

#include "game/rules.h"
#include "ladder_chart.h"
#include "match.h"
#include "strategy/expected_points.h"
#include "strategy/levels.h"
#include "strategy/perfect_player.h"
#include "strategy/policy_cache.h"
#include "strategy/table_cache.h"
#include "strategy/table_file.h"
#include "strategy/throw_outcomes.h"

namespace brax::strategy {

namespace {

/// The peak resident memory of this process in MiB (Linux), or -1.
double peakMemoryMiB() {
  // Where /proc/self/status can't be opened, the loop never runs and the result is -1.
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    // rfind with position 0 tests only for a prefix. atof skips the blanks after the 6 characters
    // of the label and stops at the unit; the kernel reports kB, so 204800 becomes 200.0 MiB.
    if (line.rfind("VmHWM:", 0) == 0) return std::atof(line.c_str() + 6) / 1024.0;
  }
  return -1;
}

// The note goes to stderr so that stdout holds only the command's own output, which for printTable
// is plain comma-separated rows.
TwoPlayerTable loadTable(const ToolOptions& options) {
  std::string note;
  TwoPlayerTable table = cachedTwoPlayerTable(options.threads, &note);
  std::fprintf(stderr, "brax_strategy: the two-player table %s\n", note.c_str());
  return table;
}

/// A seat of a simulation: the perfect level reads the shared policies.
std::unique_ptr<Level> simulatedLevel(std::string_view id, PolicyCache& policies) {
  // The id is compared before makeLevel sees it, so a perfect seat here is a CachedPerfectPlayer
  // on the common cache, while the other ids get a level built on the same table.
  if (id == "perfect") return std::make_unique<CachedPerfectPlayer>(policies);
  return makeLevel(id, &policies.table());
}

std::string levelName(const LevelInfo& info) { return std::string(info.id) + " (" + std::string(info.seatName) + ")"; }

}  // namespace

int printFigures(const ToolOptions& options) {
  std::printf("BRAX's dice: faces 1 to 5 each %.6f, a 6 %.6f\n", rules::faceChance(1), rules::faceChance(6));
  std::printf("\nChance that a throw busts:\n");
  for (int n = 1; n <= rules::kDiceCount; ++n) std::printf("  %d dice: %.6f\n", n, bustChance(n));
  std::printf("\nExpected points of a best turn (points banked, a bust counting 0):\n");
  std::printf("  from score 0 (the turn must reach %d): %.6f\n", rules::kEntryScore, expectedTurnPoints(0));
  std::printf("  from %d or more:                       %.6f\n", rules::kEntryScore, expectedTurnPoints(rules::kEntryScore));
  std::printf("\nBest expected points: accept from these turn points on, else throw:\n");
  std::printf("  dice to throw   entered   from score 0\n");
  // At score 0 a turn must still reach kEntryScore before it counts, so each number of dice has
  // two thresholds; kEntryScore stands for all scores that have already entered.
  for (int n = 1; n <= rules::kDiceCount; ++n) {
    std::printf("  %d               %-9d %d\n", n, acceptThreshold(n, rules::kEntryScore), acceptThreshold(n, 0));
  }
  SolveReport report;
  // Solving here rather than calling loadTable is what fills the report printed below; a table
  // taken from the cache would bring no solving figures.
  const TwoPlayerTable table = solveTwoPlayer(rules::kFinishingScore, options.threads, &report);
  std::printf("\nThe exact two-player game (both play to win):\n");
  std::printf("  the first player's chance to win from 0:0: %.9f\n", table.chance(0, 0));
  std::printf("  the second player's:                      %.9f\n", 1.0 - table.chance(0, 0));
  // Doubling the pairs counts those with equal scores twice, so one is taken off for each step:
  // with 3 steps, 6 unordered pairs give 6 * 2 - 3 = 9 ordered ones.
  std::printf("  pairs solved: %d (turns %d, turn states %lld; policy iteration to %.0e, at most %d rounds a pair)\n",
              report.pairs * 2 - table.steps(), report.turnsSolved, report.statesSolved, kPairTolerance, report.mostIterations);
  std::printf("  cap check: above every cap, (1 - accept) / (bust(6) x other's chance) <= %.4f (at most 1: accepting is best there)\n",
              report.capCheckWorst);
  // The peak is read before the table is encoded, so the two encodings below don't count towards
  // it.
  std::printf("  time: %.2f s on %d threads; peak memory %.1f MiB\n", report.seconds, options.threads, peakMemoryMiB());
  // The 16-bit encoding is made only to report its size; the one written to the cache below uses
  // 32 bits.
  const std::vector<std::uint8_t> page = encodeTable(table, 16);
  std::printf("  compact table for the page (16 bits): %zu bytes\n", page.size());
  const std::string path = tableCachePath();
  // Storing the table is optional: an empty path or a failed write just leaves out the message,
  // and the command still returns 0.
  if (!path.empty() && writeBytes(path, encodeTable(table, 32))) std::printf("  cached in %s\n", path.c_str());
  return 0;
}

int printTable(const ToolOptions& options) {
  const TwoPlayerTable table = loadTable(options);
  // Both scores go up in steps of kPointStep and stop below the finishing score, with b running
  // fastest.
  for (int a = 0; a < table.finishingScore(); a += kPointStep) {
    for (int b = 0; b < table.finishingScore(); b += kPointStep) std::printf("%d,%d,%.9f\n", a, b, table.chance(a, b));
  }
  return 0;
}

int writeTable(const ToolOptions& options, const std::string& path, int bits) {
  const TwoPlayerTable table = loadTable(options);
  const std::vector<std::uint8_t> bytes = encodeTable(table, bits);
  if (!writeBytes(path, bytes)) {
    std::fprintf(stderr, "brax_strategy: cannot write %s\n", path.c_str());
    return 1;
  }
  std::printf("%s: %zu bytes, %d-bit chances\n", path.c_str(), bytes.size(), bits);
  return 0;
}

int checkBySimulation(const ToolOptions& options, long long games) {
  const TwoPlayerTable table = loadTable(options);
  // One cache serves both seats in all threads, so it is made outside the seat maker, which runs
  // once per thread.
  PolicyCache policies(table);
  const MatchResult r = playMatch(
      [&] {
        std::vector<std::unique_ptr<Level>> seats;
        seats.push_back(simulatedLevel("perfect", policies));
        seats.push_back(simulatedLevel("perfect", policies));
        return seats;
      },
      games, options.threads, options.seed, table.finishingScore());
  const double exact = table.chance(0, 0);
  const double share = r.winShare(0);
  std::printf("perfect against perfect, %lld games (seed %llu, %d threads, %.1f s):\n", games,
              static_cast<unsigned long long>(options.seed), options.threads, r.seconds);
  // Dividing by the standard error puts the gap on a scale that doesn't depend on the number of
  // games. With 1,000,000 games and a share near 0.5 the error is 0.0005, so a gap of 0.001 prints
  // as 2.00. The gap is only printed and doesn't change the exit code.
  std::printf("  the first player won %.6f +- %.6f (one standard error); exact %.6f; difference %.2f standard errors\n",
              share, r.standardError(0), exact, (share - exact) / r.standardError(0));
  std::printf("  peak memory %.1f MiB (the shared choices of the pairs met: %.1f MiB)\n", peakMemoryMiB(),
              static_cast<double>(policies.bytes()) / (1024.0 * 1024.0));
  return 0;
}

int ladder(const ToolOptions& options, long long games, const std::string& svgPath) {
  const TwoPlayerTable table = loadTable(options);
  PolicyCache policies(table);
  std::vector<LadderRow> rows;
  std::printf("each level against the perfect player, %lld games per seat order (seed %llu):\n", games,
              static_cast<unsigned long long>(options.seed));
  for (const LevelInfo& info : kLevels) {
    LadderRow row{levelName(info), 0, 0, 0, 0};
    // Each level plays one match in each seat, because moving first changes the chance to win. The
    // seat number is added to the seed, so the two matches draw different random sequences, while
    // every level meets the same two seeds.
    for (int levelSeat = 0; levelSeat < 2; ++levelSeat) {
      const MatchResult r = playMatch(
          [&] {
            std::vector<std::unique_ptr<Level>> seats;
            seats.push_back(simulatedLevel(levelSeat == 0 ? info.id : "perfect", policies));
            seats.push_back(simulatedLevel(levelSeat == 1 ? info.id : "perfect", policies));
            return seats;
          },
          games, options.threads, options.seed + static_cast<std::uint64_t>(levelSeat), table.finishingScore());
      (levelSeat == 0 ? row.firstShare : row.secondShare) = r.winShare(levelSeat);
      (levelSeat == 0 ? row.firstError : row.secondError) = r.standardError(levelSeat);
    }
    std::printf("  %-18s first %.4f +- %.4f   second %.4f +- %.4f\n", row.level.c_str(), row.firstShare, row.firstError,
                row.secondShare, row.secondError);
    rows.push_back(row);
  }
  // A game has exactly one winner, so the second player's chance is what the first player's leaves
  // of 1.
  std::printf("  (exact for the perfect player: first %.4f, second %.4f)\n", table.chance(0, 0), 1 - table.chance(0, 0));
  // The figures are already printed by now, so a chart that can't be written loses none of them,
  // though the exit code becomes 1.
  if (!svgPath.empty()) {
    const std::string svg = ladderSvg(rows, games);
    if (!writeBytes(svgPath, std::vector<std::uint8_t>(svg.begin(), svg.end()))) {
      std::fprintf(stderr, "brax_strategy: cannot write %s\n", svgPath.c_str());
      return 1;
    }
    std::printf("  chart written to %s\n", svgPath.c_str());
  }
  return 0;
}

int morePlayers(const ToolOptions& options, long long games) {
  const TwoPlayerTable table = loadTable(options);
  std::printf("three to six players: the perfect level (approximation) in one seat, steady players in the others,\n"
              "beside steady players in every seat; %lld games per seat (seed %llu):\n", games,
              static_cast<unsigned long long>(options.seed));
  for (int players = 3; players <= kMaxPlayers; ++players) {
    double gain = 0, gainVariance = 0;
    std::printf("  %d players:\n", players);
    for (int seat = 0; seat < players; ++seat) {
      // Entry 0 is the match with steady players in every seat, entry 1 the one where this seat
      // alone is perfect.
      MatchResult shares[2];
      for (int withPerfect = 0; withPerfect < 2; ++withPerfect) {
        shares[withPerfect] = playMatch(
            [&] {
              std::vector<std::unique_ptr<Level>> seats;
              // makeLevel is called directly, not simulatedLevel, so these perfect seats don't use
              // a PolicyCache.
              for (int s = 0; s < players; ++s) seats.push_back(makeLevel(withPerfect == 1 && s == seat ? "perfect" : "steady", &table));
              return seats;
            },
            games, options.threads, options.seed + static_cast<std::uint64_t>(seat * 2 + withPerfect), table.finishingScore());
      }
      const double d = shares[1].winShare(seat) - shares[0].winShare(seat);
      // The two matches have different seeds (offset seat * 2 + withPerfect, so 0 to 5 for three
      // players), and the errors of their shares combine as the root of the sum of squares.
      const double se = std::hypot(shares[1].standardError(seat), shares[0].standardError(seat));
      gain += d / players;
      // The variance of a mean of n values is the sum of their variances over n squared. Three
      // seats with an error of 0.003 each give 3 * 0.000009 / 9 = 0.000003, whose root is about
      // 0.0017.
      gainVariance += se * se / (players * players);
      std::printf("    seat %d: perfect %.4f +- %.4f, steady %.4f +- %.4f\n", seat + 1, shares[1].winShare(seat),
                  shares[1].standardError(seat), shares[0].winShare(seat), shares[0].standardError(seat));
    }
    std::printf("    on average over the seats the approximation wins %+.4f +- %.4f more often than a steady player\n", gain,
                std::sqrt(gainVariance));
  }
  return 0;
}

int decisionTime(const ToolOptions& options) {
  const TwoPlayerTable table = loadTable(options);
  std::mt19937_64 random(options.seed);
  {
    // The program's first decision also makes the tables every later one shares.
    PerfectPlayer player(table, 1);
    // This block must stay ahead of the loop below, or the one-time cost of the shared tables
    // would land in the first sample.
    Situation s;
    s.shown = {1, 2, 3, 5, 5, 6};
    const auto started = std::chrono::steady_clock::now();
    player.advise(s);
    std::printf("the program's first decision (with the outcomes of every throw and the last turn's table): %.3f ms\n",
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count());
  }
  for (int players : {2, 4}) {
    constexpr int kDecisions = 400;
    double total = 0, worst = 0;
    std::vector<double> times;
    for (int i = 0; i < kDecisions; ++i) {
      PerfectPlayer player(table, 1);  // a new player: every decision solves its turn afresh
      Situation s;
      s.playerCount = players;
      for (int seat = 0; seat < players; ++seat) {
        // The remainder picks a step from 0 to steps() - 1, so each score is a multiple of
        // kPointStep. The throw stays the same, and only the scores vary between decisions.
        s.scores[static_cast<std::size_t>(seat)] = static_cast<int>(random() % static_cast<std::uint64_t>(table.steps())) * kPointStep;
      }
      s.shown = {1, 2, 3, 5, 5, 6};
      const auto started = std::chrono::steady_clock::now();
      const Advice advice = player.advise(s);
      // The clock starts after the player and situation are made and stops before any bookkeeping,
      // so only advise is timed.
      const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
      if (advice.choices.empty()) return 1;
      total += ms;
      worst = std::max(worst, ms);
      times.push_back(ms);
    }
    // The median and percentile are read by position, which needs sorted times. Of 400, index 200
    // is the upper of the two middle values, and index 396 leaves three times above it.
    std::sort(times.begin(), times.end());
    std::printf("%d players: one decision with its turn solved afresh: median %.3f ms, mean %.3f ms, 99th percentile %.3f ms, "
                "at most %.3f ms (%d decisions)\n",
                players, times[times.size() / 2], total / kDecisions, times[times.size() * 99 / 100], worst, kDecisions);
  }
  return 0;
}

}  // namespace brax::strategy
