// brax_random_play: whole programs of the game in this process, with random
// input of every kind mixed with purposeful play, and the rules' invariants
// looked at every input poll. Prints the figures; every violation is written
// as a script that reproduces it with `brax --script FILE --seed N`.

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/exit_codes.h"
#include "platform/output/atomic_file.h"
#include "tools/random_play/driver_options.h"
#include "tools/random_play/program_run.h"
#include "tools/random_play/reproducer.h"

namespace brax::robustness {
namespace {

/// Spreads the driver's seed over the programs (splitmix64), so that
/// program i plays the same whatever ran before it.
std::uint64_t programSeed(std::uint64_t seed, std::uint64_t index) {
  // Goes straight to the state that splitmix64 reaches after index + 1 steps, so no earlier seed
  // has to be computed. The unsigned arithmetic is meant to wrap at 64 bits.
  std::uint64_t z = seed + (index + 1) * 0x9e3779b97f4a7c15ULL;
  // The multipliers are odd and each xor-shift can be undone, so two different indexes under one
  // driver seed never share a program seed.
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  return z ^ (z >> 31);
}

// Sums for the whole run. add() takes the figures of one program; the violation and replay counts
// in the last row are kept by reportViolation and checkReplay.
struct Totals {
  std::uint64_t programs = 0, ended = 0, endedWithinFirstGame = 0, cutOff = 0;
  std::uint64_t games = 0, turns = 0, busts = 0, straights = 0, inputs = 0, polls = 0;
  double programMs = 0;
  std::uint64_t violations = 0, reproduced = 0, replaysChecked = 0, replaysDiffering = 0;

  void add(const ProgramReport& report) {
    ++programs;
    if (report.end == ProgramReport::End::ended) ++ended;
    // A subset of ended, not a further kind of end.
    if (report.end == ProgramReport::End::ended && report.games == 0) ++endedWithinFirstGame;
    if (report.end == ProgramReport::End::cutOff) ++cutOff;
    games += report.games;
    turns += report.turns;
    busts += report.busts;
    straights += report.straights;
    inputs += report.inputs.size();
    polls += report.polls;
    programMs += report.programMs;
  }
};

// The head of a script: which driver run and program it came from, how to run it and, after a
// violation, what broke. Programs are numbered from 1 here and in all messages, so index 0 is
// program 1.
std::vector<std::string> scriptComments(const DriverOptions& options, std::uint64_t index,
                                        const ProgramReport& report) {
  std::vector<std::string> comments = {
      "brax_random_play --seed " + std::to_string(options.seed) + ", program " + std::to_string(index + 1),
      "run: " + replayCommand("THIS_FILE", report.setup),
  };
  // checkReplay passes reports without a violation, and their scripts carry the first two lines
  // only.
  if (report.broken) {
    comments.push_back("broken at program time " + std::to_string(report.broken->atMs) + " ms (poll " +
                       std::to_string(report.broken->poll) + ", " + report.broken->screen + "):");
    for (const std::string& line : report.broken->broken) comments.push_back("  " + line);
  }
  return comments;
}

// A violation can come well after the last input, so its script has to run on to the moment of the
// break. Otherwise the last input is the end, and a program without input ends at 0.
double scriptEnd(const ProgramReport& report) {
  if (report.broken) return report.broken->atMs;
  return report.inputs.empty() ? 0 : report.inputs.back().atMs;
}

/// Writes the reproducer of a violation and replays it; says whether the
/// replay broke the same invariants at the same poll.
void reportViolation(const DriverOptions& options, std::uint64_t index, const ProgramReport& report, Totals& totals) {
  // Needs a report with broken set, which runDriver tests before the call; it is dereferenced
  // below without another test.
  ++totals.violations;
  const std::string text = reproducerScript(scriptComments(options, index, report), report.inputs, scriptEnd(report));
  std::error_code made;
  // This overload reports through the error code instead of throwing. The code is not looked at;
  // what gets reported is whether the write below succeeded.
  std::filesystem::create_directories(options.outDir, made);
  // Seed and program number keep the violations of different programs apart; running the same seed
  // again into the same directory uses the same names.
  const std::string path = options.outDir + "/violation-seed" + std::to_string(options.seed) + "-program" +
                           std::to_string(index + 1) + ".script";
  std::string error;
  const bool written = writeTextFileAtomically(path, text, error);
  std::printf("VIOLATION in program %llu at %.3f ms (poll %zu, %s):\n", static_cast<unsigned long long>(index + 1),
              report.broken->atMs, report.broken->poll, report.broken->screen.c_str());
  for (const std::string& line : report.broken->broken) std::printf("  %s\n", line.c_str());
  // Without a file there is no replay either, so such a violation counts in violations but not in
  // reproduced.
  if (!written) {
    std::printf("  could not write the reproducer: %s\n", error.c_str());
    return;
  }
  // Replays the text in memory, the same that was written to the file.
  const ReplayOutcome again = replay(text, report.setup, report.broken->poll);
  // Reproduced means that the first break of the replay comes at the same poll with the same list
  // of broken invariants. A break one poll earlier or later does not count.
  const bool same = again.firstBroken && again.firstBroken->poll == report.broken->poll &&
                    again.firstBroken->broken == report.broken->broken;
  if (same) ++totals.reproduced;
  std::printf("  reproducer: %s\n  %s by the script host\n", replayCommand(path, report.setup).c_str(),
              same ? "reproduced" : "NOT reproduced");
}

/// Replays a program's input through the script host and compares the state
/// digest at the poll of its last input.
void checkReplay(const DriverOptions& options, std::uint64_t index, const ProgramReport& report, Totals& totals) {
  // Without input there is no poll to compare at, and a violation has had its own replay in
  // reportViolation. Returning before the counter keeps both out of replaysChecked.
  if (report.inputs.empty() || report.broken) return;
  ++totals.replaysChecked;
  const std::string text = reproducerScript(scriptComments(options, index, report), report.inputs, scriptEnd(report));
  const ReplayOutcome again = replay(text, report.setup, report.pollOfLastInput);
  // The digest is empty when the replay ended before the wanted poll, so it has to be tested
  // before it is read.
  if (again.parsed && again.digest && *again.digest == report.digestAtLastInput) return;
  ++totals.replaysDiffering;
  // Names the first cause that applies: the script was refused, the replay ended too early, or the
  // state differs. The temporary strings behind c_str() live until the whole printf call is done.
  std::printf("REPLAY DIFFERS for program %llu: %s\n", static_cast<unsigned long long>(index + 1),
              !again.parsed ? ("script refused: " + again.error).c_str()
              : !again.digest ? ("the replay ended after " + std::to_string(again.polls) + " polls, before poll " +
                                 std::to_string(report.pollOfLastInput) + " " + again.error).c_str()
                              : ("the state differs at poll " + std::to_string(report.pollOfLastInput)).c_str());
}

// The casts make the 64-bit counts fit %llu on platforms where std::uint64_t is not unsigned long
// long.
void printTotals(const DriverOptions& options, const Totals& t, double seconds) {
  std::printf("random play: seed %llu, %.1f s of wall time\n", static_cast<unsigned long long>(options.seed), seconds);
  std::printf("  programs %llu: %llu ended at the closing screen (%llu of them before a game was over, by Esc or a "
              "confirmed QUIT), %llu cut off\n",
              static_cast<unsigned long long>(t.programs), static_cast<unsigned long long>(t.ended),
              static_cast<unsigned long long>(t.endedWithinFirstGame), static_cast<unsigned long long>(t.cutOff));
  std::printf("  games ended by the turn loop %llu, turns %llu (busts %llu, straights %llu)\n",
              static_cast<unsigned long long>(t.games), static_cast<unsigned long long>(t.turns),
              static_cast<unsigned long long>(t.busts), static_cast<unsigned long long>(t.straights));
  // An hour has 3.6e6 ms, so 7,200,000 ms of program time prints as 2.0 h.
  std::printf("  inputs %llu, polls checked %llu, program time %.1f h\n", static_cast<unsigned long long>(t.inputs),
              static_cast<unsigned long long>(t.polls), t.programMs / 3.6e6);
  std::printf("  replays through the script host: %llu checked, %llu differing\n",
              static_cast<unsigned long long>(t.replaysChecked), static_cast<unsigned long long>(t.replaysDiffering));
  std::printf("  violations %llu (%llu reproduced by their scripts)\n", static_cast<unsigned long long>(t.violations),
              static_cast<unsigned long long>(t.reproduced));
}

// Plays programs one after another until the count or the time is used up. Each report is added to
// the totals before its violation is written out or its replay checked. The result is the exit
// code of the process.
int runDriver(const DriverOptions& options) {
  PlayLimits limits;
  // The option is in minutes, the limit in milliseconds: 2 minutes become 120,000.
  limits.programMs = options.programMinutes * 60 * 1000.0;
  const auto start = std::chrono::steady_clock::now();
  // A steady clock, so that setting the system time during a long run neither shortens nor
  // stretches it.
  const auto elapsed = [&] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(); };
  Totals totals;
  // Without a number of programs only the time limit ends the loop.
  for (std::uint64_t index = 0; !options.programs || index < *options.programs; ++index) {
    // Looked at between programs only: one that has started is played out, so a run can last
    // longer than asked for.
    if (elapsed() >= options.seconds) break;
    const ProgramReport report = runRandomProgram(programSeed(options.seed, index), limits);
    totals.add(report);
    if (report.broken) reportViolation(options, index, report, totals);
    // checkReplay is a number of programs, counted from the first: 3 checks indexes 0, 1 and 2.
    if (index < options.checkReplay) checkReplay(options, index, report, totals);
  }
  printTotals(options, totals, elapsed());
  // A replay that differs fails the run just as a violation does; a violation fails it whether or
  // not its script reproduced it.
  return totals.violations == 0 && totals.replaysDiffering == 0 ? 0 : 1;
}

}  // namespace
}  // namespace brax::robustness

int main(int argc, char** argv) {
  using namespace brax::robustness;
  DriverOptions options;
  std::string error;
  // The program's own name in argv[0] is left out.
  if (!parseDriverOptions(std::vector<std::string>(argv + 1, argv + argc), options, error)) {
    std::fprintf(stderr, "brax_random_play: %s\n%s", error.c_str(), driverUsage().c_str());
    return brax::kExitUsage;
  }
  if (options.help) {
    std::fputs(driverUsage().c_str(), stdout);
    return 0;
  }
  // Line buffering lets each violation appear as it is found, even when the output goes to a file
  // or a pipe. It has to be set before anything is written to stdout; the help branch above, which
  // does write, has returned by now.
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  return runDriver(options);
}
