#pragma once
// The chart of a review: each player's chance to win over the game, one
// line per player, the mistakes marked with a ring on the line of the
// player who made them. Drawn as shapes once, then written as SVG (with its
// texts) or rasterised into RGBA pixels (lines, rings and the legend's
// colours; no texts) for a PNG.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "app/coach/review.h"

namespace brax::coach {

constexpr int kChartWidth = 800;   // wide enough for a few hundred points of a long game
constexpr int kChartHeight = 400;

using Colour = std::array<std::uint8_t, 3>;

struct ChartShapes {
  struct Line { double x1, y1, x2, y2; Colour colour; double width; };
  struct Ring { double x, y, radius; Colour colour; };
  struct Box { double x, y, w, h; Colour colour; };
  struct Text { double x, y; std::string text; Colour colour; bool right; };
  std::vector<Box> boxes;
  std::vector<Line> lines;
  std::vector<Ring> rings;
  std::vector<Text> texts;
};

/// Every shape of the chart, in a kChartWidth x kChartHeight picture.
ChartShapes chartShapes(const GameReview& review);

/// The chart as an SVG document.
std::string chartSvg(const ChartShapes& shapes);

struct RgbaPixels {
  int width = kChartWidth;
  int height = kChartHeight;
  std::vector<std::uint8_t> rgba;  // row by row, four bytes a pixel, opaque
};
/// The chart's shapes but its texts, rasterised.
RgbaPixels chartPixels(const ChartShapes& shapes);

}  // namespace brax::coach
