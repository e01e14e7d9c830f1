// brax_strategy: the figures of best play, the two-player table and its
// compact file, the simulation that checks it, the ladder of levels and the
// approximation for more players. Exit 2 for a wrong command line.

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "commands.h"

namespace {

constexpr const char* kUsage =
    "usage: brax_strategy [--threads N] [--seed N] COMMAND\n"
    "  figures               bust chances, thresholds, expected points, the first player's chance, time and memory\n"
    "  table                 the two-player table as CSV lines a,b,p\n"
    "  write-table FILE [16|32]  the compact table file (16 bits for the page, the default)\n"
    "  check GAMES           perfect against perfect, beside the exact chance\n"
    "  ladder GAMES [SVG]    each level against the perfect player, per seat order, and the chart\n"
    "  players GAMES         three to six players: the perfect level's approximation against steady players\n"
    "  decision-time         the time of one decision of the perfect player\n";

// Takes plain digits only, so a sign, a space or a decimal point is refused. The limit of 12
// digits keeps v at or below 999,999,999,999, far from overflow. On failure value is left as it
// was, so a default set by the caller survives.
bool wholeNumber(std::string_view text, long long low, long long high, long long& value) {
  if (text.empty() || text.size() > 12) return false;
  long long v = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    // "407" grows as 4, 40, 407.
    v = v * 10 + (c - '0');
  }
  if (v < low || v > high) return false;
  value = v;
  return true;
}

// Returns the exit code, so that main can print the message and leave in one statement.
int wrong(const std::string& message) {
  std::fprintf(stderr, "brax_strategy: %s\n%s", message.c_str(), kUsage);
  return 2;
}

}  // namespace

// Options are taken out in a first pass and the other words collected in order, so options may
// stand before or after the command. The first word then selects the command, and each branch also
// checks the number of words, so surplus arguments are refused rather than ignored.
int main(int argc, char** argv) {
  brax::strategy::ToolOptions options;
  // hardware_concurrency() may return 0 when the number is not known; at least one thread is used
  // then.
  options.threads = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  std::vector<std::string> words;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    // Acts as soon as it is reached: a faulty option before it is reported instead, and whatever
    // follows it is not read.
    if (arg == "--help" || arg == "-h") {
      std::fputs(kUsage, stdout);
      return 0;
    }
    if (arg == "--threads" || arg == "--seed") {
      long long value = 0;
      // The test for a following argument comes first, so argv is not read past its end when the
      // option is the last word.
      if (i + 1 >= argc || !wholeNumber(argv[i + 1], arg == "--threads" ? 1 : 0, arg == "--threads" ? 256 : 999999999999, value)) {
        return wrong(std::string(arg) + " needs a whole number" + (arg == "--threads" ? " from 1 to 256" : ""));
      }
      // Steps over the value, which would otherwise be collected as a word of the command.
      ++i;
      if (arg == "--threads") {
        options.threads = static_cast<int>(value);
      } else {
        options.seed = static_cast<std::uint64_t>(value);
      }
      continue;
    }
    // Only a double dash marks an unknown option; a word such as -x is collected like any other
    // and judged with the command.
    if (arg.substr(0, 2) == "--") return wrong("unknown option " + std::string(arg));
    words.emplace_back(arg);
  }
  if (words.empty()) return wrong("no command");
  const std::string& command = words[0];
  // Reads the second word as a number of games from 1 to 1,000,000,000. It fills count as a side
  // effect, so the branches below call it before they pass count on.
  auto games = [&](long long& count) { return words.size() >= 2 && wholeNumber(words[1], 1, 1000000000, count); };
  long long count = 0;
  if (command == "figures" && words.size() == 1) return brax::strategy::printFigures(options);
  if (command == "table" && words.size() == 1) return brax::strategy::printTable(options);
  if (command == "write-table" && (words.size() == 2 || words.size() == 3)) {
    long long bits = 16;
    // The range alone would let 24 through, so the two permitted values are tested as well.
    // Without a third word bits stays 16.
    if (words.size() == 3 && (!wholeNumber(words[2], 16, 32, bits) || (bits != 16 && bits != 32))) {
      return wrong("the bits are 16 or 32");
    }
    return brax::strategy::writeTable(options, words[1], static_cast<int>(bits));
  }
  if (command == "check" && words.size() == 2 && games(count)) return brax::strategy::checkBySimulation(options, count);
  if (command == "ladder" && (words.size() == 2 || words.size() == 3) && games(count)) {
    return brax::strategy::ladder(options, count, words.size() == 3 ? words[2] : std::string());
  }
  if (command == "players" && words.size() == 2 && games(count)) return brax::strategy::morePlayers(options, count);
  if (command == "decision-time" && words.size() == 1) return brax::strategy::decisionTime(options);
  // Reached by a known command with the wrong arguments as well as by an unknown one: "check 0"
  // fails the range for games and is reported here with 1 argument.
  return wrong("cannot read the command \"" + command + "\" with " + std::to_string(words.size() - 1) + " argument(s)");
}
