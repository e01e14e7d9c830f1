#pragma once
// `brax --review FILE`: a recording (or any script) replayed headless while
// a GameWatcher follows it, each game reviewed with the exact two-player
// table (solved once and cached, strategy/table_cache.h), written as text or
// JSON on standard output, and the chart of the last game as SVG or PNG.
// Native only: it reads files and solves with threads.

#include <string>

#include "strategy/two_player.h"

namespace brax::coach {

struct ReviewRequest {
  std::string path;       // the recording or script
  bool json = false;      // --review-json: JSON instead of text
  std::string chartPath;  // --review-chart FILE: .png for a PNG, an SVG otherwise; empty for none
};

/// Runs the review. The exit code is the script host's for a file it
/// refuses (2) or a replay that goes another way (1), 1 for a chart that
/// cannot be written, and 0 otherwise.
int runReview(const ReviewRequest& request);


}  // namespace brax::coach
