#pragma once
// The ladder as an SVG chart: each level's chance to win against the
// perfect player, as the first and as the second player, with error bars of
// two standard errors.

#include <string>
#include <vector>

namespace brax::strategy {

struct LadderRow {
  std::string level;
  double firstShare, firstError;    // the level plays first
  double secondShare, secondError;  // the level plays second
};

std::string ladderSvg(const std::vector<LadderRow>& rows, long long gamesPerOrder);

}  // namespace brax::strategy
