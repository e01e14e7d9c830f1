/*
 * Builds the whole chart as one SVG string: background, title and legend first, then the grid,
 * then two bars per row, so later shapes lie over earlier ones. Vertical positions come from the
 * row's index and horizontal ones from xOf, which keeps bars, error lines and ticks on one scale.
 */
#include "ladder_chart.h"

#include <cstdio>

namespace brax::strategy {

namespace {

constexpr int kWidth = 720, kRowHeight = 56, kTop = 56, kLeft = 170, kPlot = 440;

// Every value is passed as a double, so patterns may hold only floating-point conversions, and a
// literal percent sign is written twice. Text beyond 255 characters is cut off; unused trailing
// values are ignored.
std::string format(const char* pattern, double a, double b = 0, double c = 0, double d = 0) {
  char text[256];
  std::snprintf(text, sizeof text, pattern, a, b, c, d);
  return text;
}

// A share of 0.5 lands at 170 + 0.5 / 0.6 * 440 = 536.7, and 0.6 at 610, which leaves 110 units of
// the width for the labels right of the bars.
double xOf(double share) { return kLeft + share / 0.6 * kPlot; }  // the axis runs from 0 to 60 %

}  // namespace

std::string ladderSvg(const std::vector<LadderRow>& rows, long long gamesPerOrder) {
  // The extra 40 units hold the axis labels below the last row; five rows give 56 + 5 * 56 + 40 =
  // 376.
  const int height = kTop + static_cast<int>(rows.size()) * kRowHeight + 40;
  std::string svg = format("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%.0f\" height=\"%.0f\" font-family=\"sans-serif\" font-size=\"13\">\n", kWidth, height);
  svg += format("<rect width=\"%.0f\" height=\"%.0f\" fill=\"white\"/>\n", kWidth, height);
  svg += format("<text x=\"%.0f\" y=\"22\" font-size=\"15\">Chance to win against the perfect player (%.0f games per seat order)</text>\n", 12, static_cast<double>(gamesPerOrder));
  svg += format("<rect x=\"%.0f\" y=\"32\" width=\"12\" height=\"10\" fill=\"#1f77b4\"/><text x=\"%.0f\" y=\"42\">playing first</text>\n", kLeft, kLeft + 16);
  svg += format("<rect x=\"%.0f\" y=\"32\" width=\"12\" height=\"10\" fill=\"#ff7f0e\"/><text x=\"%.0f\" y=\"42\">playing second</text>\n", kLeft + 130, kLeft + 146);
  for (int tick = 0; tick <= 6; ++tick) {
    const double x = xOf(tick / 10.0);
    svg += format("<line x1=\"%.1f\" y1=\"%.0f\" x2=\"%.1f\" y2=\"%.0f\" stroke=\"#ddd\"/>\n", x, kTop, x, height - 30);
    svg += format("<text x=\"%.1f\" y=\"%.0f\" text-anchor=\"middle\">%.0f %%</text>\n", x, height - 14, tick * 10.0);
  }
  const double half = xOf(0.5);
  svg += format("<line x1=\"%.1f\" y1=\"%.0f\" x2=\"%.1f\" y2=\"%.0f\" stroke=\"#888\" stroke-dasharray=\"4 3\"/>\n", half, kTop, half, height - 30);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const LadderRow& row = rows[i];
    const double y = kTop + static_cast<double>(i) * kRowHeight + 8;
    // The name is joined on outside format, which takes only numbers.
    svg += "<text x=\"12\" y=\"" + format("%.0f", y + 24) + "\">" + row.level + "</text>\n";
    // The third value is the bar's place in its row: it shifts the second bar down by 20 and
    // chooses the colour.
    const double bars[2][3] = {{row.firstShare, row.firstError, 0}, {row.secondShare, row.secondError, 1}};
    for (const auto& bar : bars) {
      const double top = y + bar[2] * 20;
      const char* colour = bar[2] == 0 ? "#1f77b4" : "#ff7f0e";
      // xOf gives a position, not a length, so the left edge is subtracted to get the width.
      svg += format("<rect x=\"%.0f\" y=\"%.1f\" width=\"%.1f\" height=\"16\" ", kLeft, top, xOf(bar[0]) - kLeft);
      svg += std::string("fill=\"") + colour + "\"/>\n";
      // For a share of 0.48 with an error of 0.005 the line runs from 0.47 to 0.49, that is from x
      // 514.7 to 529.3, and the label starts 6 further right, clear of it.
      svg += format("<line x1=\"%.1f\" y1=\"%.1f\" x2=\"%.1f\" y2=\"%.1f\" stroke=\"black\"/>\n", xOf(bar[0] - 2 * bar[1]), top + 8, xOf(bar[0] + 2 * bar[1]), top + 8);
      svg += format("<text x=\"%.1f\" y=\"%.1f\">%.2f %%</text>\n", xOf(bar[0] + 2 * bar[1]) + 6, top + 13, bar[0] * 100);
    }
  }
  svg += "</svg>\n";
  return svg;
}

}  // namespace brax::strategy
