/*
 * Reads the command-line words from left to right into a DriverOptions, checking each value as it
 * is reached. The first bad word ends the pass with false and a message; what was stored before it
 * stays, so the options count only after true. The args must not include the program name, since
 * the first word is already taken as an option. An option given twice keeps its last value.
 */
#include "tools/random_play/driver_options.h"

#include <charconv>
#include <cmath>
#include <cstdint>

#include "platform/whole_number.h"

namespace brax::robustness {

namespace {

/// A week of wall time or program time: beyond any soak worth running, and
/// far from the double's range.
constexpr double kLongestBudget = 7 * 24 * 3600.0;

// The brax:: in the call is needed: unqualified, the name would find this two-argument helper,
// which hides the outer function.
bool wholeNumber(const std::string& text, std::uint64_t& value) {
  std::string why;  // the option's own message says what is wrong
  return brax::wholeNumber(text, 0, UINT64_MAX, value, why);
}

bool positiveNumber(const std::string& text, double& value) {
  const auto [end, status] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars stops at the first character that does not fit, so the end test is what refuses
  // "20s". It also reads "inf" and "nan", which isfinite turns away.
  return !text.empty() && status == std::errc{} && end == text.data() + text.size() && std::isfinite(value) &&
         value > 0 && value <= kLongestBudget;
}

}  // namespace

bool parseDriverOptions(const std::vector<std::string>& args, DriverOptions& options, std::string& error) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& option = args[i];
    if (option == "--help") {
      options.help = true;
      continue;
    }
    // Tested before the value is looked for, so an unknown last word is called unknown, not short
    // of a value. It also leaves --out as the one option that can reach the final else below.
    if (option != "--seed" && option != "--programs" && option != "--seconds" && option != "--out" &&
        option != "--check-replay" && option != "--program-minutes") {
      error = "unknown option '" + option + "'";
      return false;
    }
    if (i + 1 >= args.size()) {
      error = option + " needs a value";
      return false;
    }
    // Steps over the value: with "--seed 5 --help", i goes from 0 to 1 here and the loop moves it
    // on to 2.
    const std::string& value = args[++i];
    std::uint64_t number = 0;
    bool good = true;
    if (option == "--seed") {
      good = wholeNumber(value, options.seed);
    } else if (option == "--programs") {
      good = wholeNumber(value, number) && number > 0;
      // Stored even when refused, as with "0"; the optional stays empty only if --programs never
      // gets a value.
      options.programs = number;
    } else if (option == "--check-replay") {
      good = wholeNumber(value, options.checkReplay);
    } else if (option == "--seconds") {
      good = positiveNumber(value, options.seconds);
    } else if (option == "--program-minutes") {
      good = positiveNumber(value, options.programMinutes);
    } else {
      good = !value.empty();
      options.outDir = value;
    }
    if (!good) {
      error = option + ": '" + value + "' is not " +
              (option == "--out" ? "a folder name"
               : option == "--seconds" || option == "--program-minutes"
                   ? "a number above 0 (at most a week)"
                   : option == "--programs" ? "a whole number above 0" : "a whole number");
      return false;
    }
  }
  return true;
}

// The defaults are spelled out by hand and have to change together with the initializers in
// DriverOptions.
std::string driverUsage() {
  return "usage: brax_random_play [--seed N] [--seconds S] [--programs N] [--out DIR]\n"
         "                        [--check-replay N] [--program-minutes M]\n"
         "  Plays whole programs of brax in this process with random and purposeful input,\n"
         "  checking the game's invariants at every input poll.\n"
         "  --seed N             the seed of all choices (default 1); printed with the figures\n"
         "  --seconds S          wall-time budget (default 20)\n"
         "  --programs N         stop after N programs\n"
         "  --out DIR            where the scripts that reproduce violations go\n"
         "                       (default random-play-reproducers, made only when needed)\n"
         "  --check-replay N     replay the first N programs through the script host and\n"
         "                       check that they run the same, poll for poll (default 1)\n"
         "  --program-minutes M  program time after which a program is cut off (default 30)\n"
         "Exit status: 0 when every invariant held, 1 on a violation or a replay that\n"
         "differs, 2 on a wrong command line.\n";
}

}  // namespace brax::robustness
