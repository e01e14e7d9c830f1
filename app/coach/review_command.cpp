/*
 * Replays a script under a watcher, reviews each game the watcher saw and prints the results, then
 * draws the last one if a chart was asked for. Each stage needs the one before it to have
 * succeeded: a refused file or a failed replay returns before anything is valued or printed on
 * standard output.
 */
#include "app/coach/review_command.h"

#include <algorithm>
#include <cstdio>
#include <thread>

#include "app/coach/review_chart.h"
#include "app/coach/review_text.h"
#include "app/coach/json_text.h"
#include "app/recording/recording_format.h"
#include "game/main_flow.h"
#include "platform/exit_codes.h"
#include "platform/output/atomic_file.h"
#include "platform/output/png_file.h"
#include "platform/pc.h"
#include "platform/script/script_host.h"
#include "strategy/table_cache.h"

namespace brax::coach {

namespace {

// The size is compared first because the subtraction would wrap round for a text shorter than the
// ending.
bool endsWith(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

bool writeChart(const std::string& path, const GameReview& review, std::string& error) {
  const ChartShapes shapes = chartShapes(review);
  // Only these two spellings choose a PNG; a name such as chart.Png gets an SVG.
  if (!endsWith(path, ".png") && !endsWith(path, ".PNG")) return writeTextFileAtomically(path, chartSvg(shapes), error);
  const RgbaPixels pixels = chartPixels(shapes);
  RgbaImage image;
  image.width = pixels.width;
  image.height = pixels.height;
  image.rgba = pixels.rgba;
  return writeRgbaPng(path, image, error);
}

}  // namespace


int runReview(const ReviewRequest& request) {
  std::string error;
  std::unique_ptr<ScriptHost> host = loadScript(request.path, ScriptSettings{}, error);
  if (!host || !acceptRecording(host->script(), error)) {
    std::fprintf(stderr, "brax: %s\n", error.c_str());
    return kExitUsage;
  }
  // The seed must be in place before the program runs, or the replay would throw other dice than
  // the script expects. A script without one leaves the generator as it is.
  if (host->script().seed) pc().random.fixSeed(*host->script().seed);
  GameWatcher watcher;
  int code = 0;
  {
    const ScopedPollWatch watch(watcher);
    code = host->run([] { runProgram(); });
  }
  if (code != 0) {
    std::fprintf(stderr, "brax: %s\n", host->failure().c_str());
    return code;
  }
  const std::vector<ObservedGame>& games = watcher.watch().games();
  // Not a failure in itself: the run goes on, JSON output gets an empty games list, and the exit
  // code is 0 unless a chart was asked for.
  if (games.empty()) {
    std::fprintf(stderr, "brax: %s holds no game: its play never reached the board\n", request.path.c_str());
  }
  const strategy::TwoPlayerTable& table = strategy::gameTwoPlayerTable();
  std::vector<GameReview> reviews;
  for (const ObservedGame& game : games) reviews.push_back(reviewGame(game, table));
  if (request.json) {
    std::vector<std::string> written;
    for (const GameReview& review : reviews) written.push_back(reviewJson(review));
    std::printf("%s\n", JsonObject().text("file", request.path).field("games", jsonArray(written)).str().c_str());
  } else {
    for (std::size_t i = 0; i < reviews.size(); ++i) {
      std::printf("%s%s", i > 0 ? "\n" : "", reviewText(reviews[i], static_cast<int>(i) + 1).c_str());
    }
  }
  // The chart comes after the printed review, so a chart that fails still leaves the review on
  // standard output.
  if (!request.chartPath.empty()) {
    if (reviews.empty()) {
      std::fprintf(stderr, "brax: no chart written: no game to chart\n");
      return kExitFailure;
    }
    if (!writeChart(request.chartPath, reviews.back(), error)) {
      std::fprintf(stderr, "brax: --review-chart: %s\n", error.c_str());
      return kExitFailure;
    }
  }
  return 0;
}

}  // namespace brax::coach
