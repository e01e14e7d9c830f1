// The command line: every option in both forms, and every way to get it wrong.

#include "app/options.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <sstream>

#include "platform/sdl/settings_file.h"

namespace brax {
namespace {

// Feeds lists of arguments to parseOptions and compares either the whole set of options it filled
// in or the exact text of its one-line error. Accepted command lines state their result as a small
// change to default options; refused ones must also leave the caller's options as they were.
// Further tests pass in remembered window settings as the starting point, measure the layout of
// the usage text, and hold the command line and the settings file to the same words. Each case
// parses into its own fresh objects, so the order of cases has no effect.
struct GoodCase {
  std::vector<std::string> args;
  Options expected;
};

// Starts from default options, so a table row names just the fields its arguments change, and
// expectSame then also catches a field that changed without being asked for. The parameter is a
// plain function pointer, so the lambdas in the table cannot capture anything.
Options with(void (*change)(Options&)) {
  Options o;
  change(o);
  return o;
}

// Compares field by field with EXPECT, so one case reports all its differences at once. A field
// added to the options needs its own line here, or a wrong value in it goes unnoticed.
void expectSame(const Options& actual, const Options& expected, const std::string& what) {
  EXPECT_EQ(actual.scriptPath, expected.scriptPath) << what;
  EXPECT_EQ(actual.audioOutPath, expected.audioOutPath) << what;
  EXPECT_EQ(actual.narratePath, expected.narratePath) << what;
  EXPECT_EQ(actual.speak, expected.speak) << what;
  EXPECT_EQ(actual.seed, expected.seed) << what;
  EXPECT_EQ(actual.noMouse, expected.noMouse) << what;
  EXPECT_EQ(actual.noConfig, expected.noConfig) << what;
  EXPECT_EQ(actual.window.scale, expected.window.scale) << what;
  EXPECT_EQ(actual.window.squarePixels, expected.window.squarePixels) << what;
  EXPECT_EQ(actual.window.filter, expected.window.filter) << what;
  EXPECT_EQ(actual.window.fullscreen, expected.window.fullscreen) << what;
  EXPECT_EQ(actual.window.volumePercent, expected.window.volumePercent) << what;
  EXPECT_EQ(actual.window.mute, expected.window.mute) << what;
  EXPECT_EQ(actual.help, expected.help) << what;
  EXPECT_EQ(actual.version, expected.version) << what;
}

// The brackets make empty arguments visible in a failure message: no arguments give "[]", and
// "--script" followed by an empty string gives "[--script ]" with a trailing blank.
std::string joined(const std::vector<std::string>& args) {
  std::string text;
  for (const std::string& a : args) text += (text.empty() ? "" : " ") + a;
  return "[" + text + "]";
}

// A value that begins with two dashes is taken only in the "=" form: "--script=--odd" names a
// file, while "--script --seed" in the next test lacks its value. The seed's row with
// 18446744073709551615 is the top of the 64-bit range, and leading zeros are allowed, so 007 is 7.
TEST(OptionsTest, GoodCommandLines) {
  const GoodCase cases[] = {
      {{}, Options{}},
      {{"--script", "a.script"}, with([](Options& o) { o.scriptPath = "a.script"; })},
      {{"--script=a b.script"}, with([](Options& o) { o.scriptPath = "a b.script"; })},
      {{"--script=--odd"}, with([](Options& o) { o.scriptPath = "--odd"; })},
      {{"--script", "s", "--audio-out", "x.wav"}, with([](Options& o) {
         o.scriptPath = "s";
         o.audioOutPath = "x.wav";
       })},
      {{"--audio-out=x.wav", "--script=s"}, with([](Options& o) {
         // The output option comes before --script here, so the rule that it needs a script can be
         // judged only after all the arguments are read.
         o.scriptPath = "s";
         o.audioOutPath = "x.wav";
       })},
      {{"--script=s", "--narrate", "lines.txt"}, with([](Options& o) {
         o.scriptPath = "s";
         o.narratePath = "lines.txt";
       })},
      {{"--speak"}, with([](Options& o) { o.speak = true; })},
      {{"--seed", "0"}, with([](Options& o) { o.seed = 0; })},
      {{"--seed=18446744073709551615"}, with([](Options& o) { o.seed = UINT64_MAX; })},
      {{"--seed", "007"}, with([](Options& o) { o.seed = 7; })},
      {{"--scale", "1"}, with([](Options& o) { o.window.scale = 1; })},
      {{"--scale=8"}, with([](Options& o) { o.window.scale = 8; })},
      {{"--filter", "nearest"}, with([](Options& o) { o.window.filter = ScaleFilter::nearest; })},
      {{"--filter=sharp"}, with([](Options& o) { o.window.filter = ScaleFilter::sharp; })},
      {{"--square-pixels", "--fullscreen"}, with([](Options& o) {
         o.window.squarePixels = true;
         o.window.fullscreen = true;
       })},
      {{"--volume", "0"}, with([](Options& o) { o.window.volumePercent = 0; })},
      {{"--volume=100", "--mute"}, with([](Options& o) {
         o.window.volumePercent = 100;
         o.window.mute = true;
       })},
      {{"--no-mouse"}, with([](Options& o) { o.noMouse = true; })},
      {{"--no-config"}, with([](Options& o) { o.noConfig = true; })},
      {{"--script", "s", "--seed", "3", "--no-mouse"}, with([](Options& o) {
         // --no-mouse goes together with a script, unlike the window's options, which the next
         // test expects to be refused there.
         o.scriptPath = "s";
         o.seed = 3;
         o.noMouse = true;
       })},
      {{"--help"}, with([](Options& o) { o.help = true; })},
      {{"--version", "--help"}, with([](Options& o) {
         o.version = true;
         o.help = true;
       })},
  };
  for (const GoodCase& c : cases) {
    Options options;
    std::string error;
    // A refusal ends the whole test here, because comparing options that were never filled in
    // would only add misleading failures.
    ASSERT_TRUE(parseOptions(c.args, options, error)) << joined(c.args) << ": " << error;
    expectSame(options, c.expected, joined(c.args));
  }
}

// These rows also fix which complaint wins. A lone "-1" after --seed counts as its value and fails
// the range, but "--1" looks like another option, so the value is missing. A repeated option is
// reported before its missing value, as in "--script s --script". --help does not excuse an
// unknown option after it.
TEST(OptionsTest, BadCommandLinesSayWhatIsWrongInOneLine) {
  struct BadCase { std::vector<std::string> args; std::string error; };
  // Numbers too long for any integer type must still be called out of range, not malformed.
  // 18446744073709551616 is one past the largest seed, and 4294967396 is 2^32 + 100, which would
  // pass as a volume of 100 if it were cut to 32 bits.
  const BadCase cases[] = {
      {{"--frobnicate"}, "unknown option '--frobnicate'"},
      {{"--frobnicate=3"}, "unknown option '--frobnicate'"},
      {{"-h"}, "unexpected argument '-h'"},
      {{"--SEED", "1"}, "unknown option '--SEED'"},
      {{"--"}, "unexpected argument '--'"},
      {{"game.script"}, "unexpected argument 'game.script'"},
      {{"--script"}, "--script needs a value (FILE)"},
      {{"--script", "--seed", "3"}, "--script needs a value (FILE)"},
      {{"--script="}, "--script: the file name is empty"},
      {{"--script", ""}, "--script: the file name is empty"},
      {{"--audio-out", "a.wav"}, "--audio-out works only with --script, in the headless run"},
      {{"--script", "s", "--audio-out="}, "--audio-out: the file name is empty"},
      {{"--narrate", "lines.txt"}, "--narrate works only with --script, in the headless run"},
      {{"--script", "s", "--narrate="}, "--narrate: the file name is empty"},
      {{"--script", "s", "--speak"}, "--speak works only in the window, not with --script"},
      {{"--script", "s", "--audio-out"}, "--audio-out needs a value (FILE)"},
      {{"--seed"}, "--seed needs a value (N)"},
      {{"--seed", "-1"}, "--seed: -1 is outside 0..18446744073709551615"},
      {{"--seed", "-"}, "--seed: '-' is not a whole number"},
      {{"--seed", "--1"}, "--seed needs a value (N)"},
      {{"--seed=--1"}, "--seed: '--1' is not a whole number"},
      {{"--seed", "+1"}, "--seed: '+1' is not a whole number"},
      {{"--seed", "12x"}, "--seed: '12x' is not a whole number"},
      {{"--seed", "1.5"}, "--seed: '1.5' is not a whole number"},
      {{"--seed", "1e3"}, "--seed: '1e3' is not a whole number"},
      {{"--seed", "0x10"}, "--seed: '0x10' is not a whole number"},
      {{"--seed", " 5"}, "--seed: ' 5' is not a whole number"},
      {{"--seed="}, "--seed: '' is not a whole number"},
      {{"--seed", "99999999999999999999999999999"}, "--seed: 99999999999999999999999999999 is outside 0..18446744073709551615"},
      {{"--seed=18446744073709551616"}, "--seed: 18446744073709551616 is outside 0..18446744073709551615"},
      {{"--scale", "0"}, "--scale: 0 is outside 1..8"},
      {{"--scale", "9"}, "--scale: 9 is outside 1..8"},
      {{"--scale=99999999999999999999999"}, "--scale: 99999999999999999999999 is outside 1..8"},
      {{"--scale", "two"}, "--scale: 'two' is not a whole number"},
      {{"--filter", "blur"}, "--filter: 'blur' is not sharp or nearest"},
      {{"--scale", "2.5"}, "--scale: '2.5' is not a whole number"},
      {{"--scale"}, "--scale needs a value (N)"},
      {{"--scale", "-1"}, "--scale: -1 is outside 1..8"},
      {{"--scale=-99999999999999999999999"}, "--scale: -99999999999999999999999 is outside 1..8"},
      // one option twice: the first value is not silently dropped
      {{"--scale", "2", "--scale", "3"}, "--scale is given more than once"},
      {{"--script", "/nonexistent", "--script", "ok.txt"}, "--script is given more than once"},
      {{"--mute", "--mute"}, "--mute is given more than once"},
      {{"--script", "s", "--script"}, "--script is given more than once"},
      // an option of the other kind of run
      {{"--script", "s", "--scale", "2"}, "--scale works only in the window, not with --script"},
      {{"--fullscreen", "--script=s"}, "--fullscreen works only in the window, not with --script"},
      {{"--script", "s", "--volume", "5"}, "--volume works only in the window, not with --script"},
      {{"--script", "s", "--mute"}, "--mute works only in the window, not with --script"},
      {{"--script", "s", "--no-config"}, "--no-config works only in the window, not with --script"},
      {{"--script", "s", "--square-pixels"}, "--square-pixels works only in the window, not with --script"},
      {{"--scale="}, "--scale: '' is not a whole number"},
      {{"--volume", "101"}, "--volume: 101 is outside 0..100"},
      {{"--volume", "-1"}, "--volume: -1 is outside 0..100"},
      {{"--volume", "4294967396"}, "--volume: 4294967396 is outside 0..100"},
      {{"--volume"}, "--volume needs a value (PERCENT)"},
      {{"--volume", "50%"}, "--volume: '50%' is not a whole number"},
      {{"--mute=yes"}, "--mute takes no value"},
      {{"--no-mouse=1"}, "--no-mouse takes no value"},
      {{"--fullscreen=no"}, "--fullscreen takes no value"},
      {{"--help=1"}, "--help takes no value"},
      {{"--help", "--bogus"}, "unknown option '--bogus'"},
  };
  for (const BadCase& c : cases) {
    Options options;
    // No row gives 5 as a scale, so a value stored before the error was found would show: "--scale
    // 2 --scale 3" would leave 2 here.
    options.window.scale = 5;  // a failed parse leaves the options alone
    std::string error;
    EXPECT_FALSE(parseOptions(c.args, options, error)) << joined(c.args);
    // The message is compared whole, so any change to its wording has to be made in the table too.
    EXPECT_EQ(error, c.error) << joined(c.args);
    EXPECT_EQ(options.window.scale, 5) << joined(c.args);
  }
}

TEST(OptionsTest, TheOptionsGivenOverrideTheSettingsFileAndTheRestKeepIt) {
  WindowSettings remembered;
  remembered.width = 900;
  remembered.height = 600;
  remembered.fullscreen = true;
  remembered.volumePercent = 70;
  Options options;
  std::string error;
  // The remembered settings go in as the last argument, and the options given are laid over them:
  // volume 70 becomes 10 and mute is turned on, while the size and fullscreen pass through.
  ASSERT_TRUE(parseOptions({"--volume", "10", "--mute"}, options, error, remembered)) << error;
  EXPECT_EQ(options.window.volumePercent, 10);
  EXPECT_TRUE(options.window.mute);
  EXPECT_TRUE(options.window.fullscreen);
  EXPECT_EQ(options.window.width, 900);
  EXPECT_EQ(options.window.height, 600);
}

TEST(OptionsTest, TheUsageListsEveryOptionOnItsOwnLine) {
  const std::string usage = usageText();
  // Searching backwards from position 0 can match only at the very start, so this is a test for a
  // prefix.
  EXPECT_EQ(usage.rfind("Usage: brax [OPTIONS]\n", 0), 0u);
  for (const char* option : {"  --script FILE ", "  --audio-out FILE ", "  --seed N ", "  --scale N ", "  --square-pixels ",
                             "  --fullscreen ", "  --volume PERCENT ", "  --mute ", "  --no-mouse ", "  --no-config ", "  --help ",
                             "  --version "}) {
    // The newline in front ties the option to the start of a line, and the blank at the end of
    // each entry keeps a longer name from matching.
    EXPECT_NE(usage.find(std::string("\n") + option), std::string::npos) << option;
  }
}

// Every option's description starts in the column of the first one's; an
// option too long to leave a blank before that column stands alone on its
// line and its description comes on the next, in that column.
TEST(OptionsTest, TheUsageDescriptionsStartInOneColumn) {
  std::vector<std::string> lines;
  std::istringstream text(usageText());
  for (std::string line; std::getline(text, line);) lines.push_back(line);
  auto line = std::find_if(lines.begin(), lines.end(), [](const std::string& l) { return l.rfind("  --", 0) == 0; });
  ASSERT_NE(line, lines.end());
  // Looks past the two-blank indent for the next pair of blanks, since a single blank may just
  // separate an option from its value name. In "  --seed N   Dice" the pair is found at 10 and the
  // description starts at 13, which is the column.
  const std::size_t column = line->find_first_not_of(' ', line->find("  ", 2));
  // Catches a first option with no description beside it, as both searches then end in npos.
  ASSERT_NE(column, std::string::npos);
  const std::regex option("  --[a-z-]+( [A-Z|]+)?");
  const std::regex optionThenBlanks("  --[a-z-]+( [A-Z|]+)? +");
  int entries = 0;
  // Counts options rather than lines: an option standing alone uses up its description line inside
  // the loop, so the two count once.
  for (; line != lines.end() && !line->empty(); ++line, ++entries) {
    if (std::regex_match(*line, option)) {
      ++line;
      // An option standing alone on the last line would otherwise lead to reading past the end.
      ASSERT_NE(line, lines.end());
      EXPECT_EQ(line->find_first_not_of(' '), column) << "after " << *(line - 1) << ": " << *line;
    } else {
      // The size is tested first so that the character at the column exists. The text before the
      // column must be an option padded with blanks right up to it, so the description can start
      // neither earlier nor later. A description continued on a further line fails here, as no
      // option begins it.
      EXPECT_TRUE(line->size() > column && std::regex_match(line->substr(0, column), optionThenBlanks) &&
                  (*line)[column] != ' ')
          << *line;
    }
  }
  // Every option's line was looked at: the block ends at the blank line after the last.
  EXPECT_EQ(entries, std::count_if(lines.begin(), lines.end(), [](const std::string& l) { return l.rfind("  --", 0) == 0; }));
}

}  // namespace
}  // namespace brax

namespace brax {
namespace {

// The window's settings come from one table: a value the command line takes
// is one the settings file takes, to the same setting, and the other way round.
TEST(OptionsTest, TheCommandLineAndTheSettingsFileTakeTheSameWords) {
  struct Words {
    const char* option;
    const char* setting;
    std::vector<std::string> values;
  };
  // The lists mix good and bad words without saying which is which: this test asks only that both
  // readers agree, and the tables above say what is accepted.
  const Words cases[] = {
      {"--filter", "filter", {"sharp", "nearest", "blur", "", "Sharp"}},
      {"--volume", "volume", {"0", "20", "100", "101", "-1", "007", "50%", "x", ""}},
  };
  for (const Words& c : cases) {
    for (const std::string& value : c.values) {
      Options options;
      std::string error;
      // The "=" form lets the empty word and "-1" reach the check of the value itself, just as
      // they do after the settings file's equals sign.
      const bool taken = parseOptions({std::string(c.option) + "=" + value}, options, error);
      WindowSettings file;
      // An empty result from parseSettings means it had nothing to complain about, which counts as
      // taking the value.
      const bool fileTakes = parseSettings(std::string(c.setting) + " = " + value + "\n", "conf", file).empty();
      EXPECT_EQ(taken, fileTakes) << c.option << " " << value << ": " << error;
      // After a refusal there is no setting to compare. When both accept, both fields are compared
      // for either option, so the one not given must also have stayed the same on both sides.
      if (taken && fileTakes) {
        EXPECT_EQ(options.window.filter, file.filter) << value;
        EXPECT_EQ(options.window.volumePercent, file.volumePercent) << value;
      }
    }
  }
}

}  // namespace
}  // namespace brax
