// brax --review from the outside: the plain mistake's text, JSON and
// chart, and files it refuses with the script host's own messages.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "support/binary_run.h"
#include "support/shared_table.h"

namespace brax::testing {
namespace {

// The table call comes first so that the binary, a separate process, can read the solved table
// from this cache folder.
std::string cacheEnvironment() {
  sharedTwoPlayerTable();  // solved once for every test of the build
  return "XDG_CACHE_HOME=" + shellQuoted(sharedCacheFolder());
}

std::string plainMistake() { return std::string(BRAX_SOURCE_DIR) + "/tests/app/coach/plain_mistake.brax"; }

TEST(ReviewCommand, ReviewsThePlainMistakeAsTextJsonAndAChart) {
  TempFolder folder;
  const BinaryOutcome text = runBrax(folder, {"--review", plainMistake()}, cacheEnvironment());
  EXPECT_EQ(text.exitCode, 0) << text.err;
  EXPECT_NE(text.out.find("MISTAKE ANN"), std::string::npos) << text.out;
  EXPECT_NE(text.out.find("BOB played better"), std::string::npos) << text.out;
  const BinaryOutcome json =
      runBrax(folder, {"--review", plainMistake(), "--review-json", "--review-chart", "chart.svg"}, cacheEnvironment());
  // A failed run stops the test here, as its output may not parse. The parse takes all of stdout,
  // so nothing but JSON may be printed there even when a chart is written too.
  ASSERT_EQ(json.exitCode, 0) << json.err;
  const nlohmann::json read = nlohmann::json::parse(json.out);
  ASSERT_EQ(read["games"].size(), 1u);
  const nlohmann::json& game = read["games"][0];
  EXPECT_TRUE(game["exact"].get<bool>());
  EXPECT_TRUE(game["decisions"][0]["mistake"].get<bool>());
  EXPECT_TRUE(game["decisions"][0]["made"]["accept"].get<bool>());
  EXPECT_EQ(game["players"][0]["name"], "ANN");
  const std::string svg = fileText(folder.path() + "/chart.svg");
  // rfind from position 0 can match only at the start, so this asks that the file begins with the
  // tag.
  EXPECT_EQ(svg.rfind("<svg ", 0), 0u);
  EXPECT_NE(svg.find("<circle"), std::string::npos);  // the mistake's ring
  const BinaryOutcome png = runBrax(folder, {"--review", plainMistake(), "--review-chart", "chart.png"}, cacheEnvironment());
  EXPECT_EQ(png.exitCode, 0) << png.err;
  // A PNG file starts with one non-text byte followed by the letters PNG.
  EXPECT_EQ(fileText(folder.path() + "/chart.png").substr(1, 3), "PNG");
}

TEST(ReviewCommand, RefusesWhatItCannotReplayWithTheReadersMessages) {
  TempFolder folder;
  struct Case { const char* name; const char* text; int exitCode; const char* message; };
  // Exit code 2 is for a file that cannot be taken as a recording of this version, 1 for one that
  // is read but replays differently. The null text leaves missing.brax unwritten.
  const Case cases[] = {
      {"junk.brax", "this is not a script\n", 2, "junk.brax:1:"},
      {"other.brax", "recording 1 0.0-other\nseed 1\n", 2, "other.brax:1:"},
      {"missing.brax", nullptr, 2, "missing.brax"},
      // The first screen's fingerprint is not this: the replay goes another way.
      {"diverged.brax", "recording 1 @VERSION@\nseed 1\nat 50 check 00000000\n", 1, "went another way"},
  };
  const BinaryOutcome version = runBrax(folder, {"--version"});
  // Drops the 5 characters of "brax " and the line end: "brax 1.2.3\n" has 11 characters, so 11 -
  // 6 = 5 are kept, "1.2.3".
  const std::string ours = version.out.substr(5, version.out.size() - 6);  // "brax X\n"
  for (const Case& c : cases) {
    if (c.text != nullptr) {
      std::string text = c.text;
      // Without the running version diverged.brax would be refused on its first line, like
      // other.brax, and never reach its check. The 9 is the length of the mark.
      if (const std::size_t at = text.find("@VERSION@"); at != std::string::npos) text.replace(at, 9, ours);
      std::ofstream(folder.path() + "/" + c.name) << text;
    }
    const BinaryOutcome outcome = runBrax(folder, {"--review", c.name}, cacheEnvironment());
    EXPECT_EQ(outcome.exitCode, c.exitCode) << c.name << ": " << outcome.err;
    EXPECT_NE(outcome.err.find(c.message), std::string::npos) << c.name << ": " << outcome.err;
    EXPECT_EQ(outcome.out, "") << c.name;
  }
}

TEST(ReviewCommand, OtherOptionsDoNotGoWithIt) {
  TempFolder folder;
  const BinaryOutcome alone = runBrax(folder, {"--review-json"});
  EXPECT_EQ(alone.exitCode, 2);
  EXPECT_NE(alone.err.find("--review-json works only with --review"), std::string::npos) << alone.err;
  // No file x is made: the expected message is about the options, so they must be judged before
  // the file is missed.
  const BinaryOutcome mixed = runBrax(folder, {"--review", "x", "--seed", "3"});
  EXPECT_EQ(mixed.exitCode, 2);
  EXPECT_NE(mixed.err.find("--seed does not go with --review"), std::string::npos) << mixed.err;
}

}  // namespace
}  // namespace brax::testing
