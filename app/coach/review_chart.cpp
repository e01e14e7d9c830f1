/*
 * Turns a game's chances into a picture in two stages: chartShapes lays out boxes, lines, rings
 * and texts in picture coordinates, then chartSvg or chartPixels draws that same list in its own
 * form. Neither drawer looks at the review, so a change of layout belongs in chartShapes and
 * reaches both. Both draw boxes first, then lines, then rings, so that the white background lies
 * under everything and a mistake's ring lies over the players' lines.
 */
#include "app/coach/review_chart.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace brax::coach {

namespace {

// The plot left inside these margins is 800 - 60 - 20 = 720 wide and 400 - 50 - 30 = 320 high.
constexpr double kLeft = 60, kRight = 20, kTop = 50, kBottom = 30;  // room for the axis, the legend and the title
constexpr Colour kWhite{255, 255, 255};
constexpr Colour kGrid{215, 215, 215};
constexpr Colour kInk{40, 40, 40};
constexpr Colour kMistake{220, 30, 30};
// One colour per seat, told apart also by people who do not see red and green apart.
constexpr std::array<Colour, 6> kSeatColours{{{0, 114, 178}, {230, 159, 0}, {0, 158, 115}, {204, 121, 167}, {86, 180, 233}, {120, 120, 120}}};

// Two hex digits a channel, padded with zero: {0, 114, 178} becomes #0072b2. That is seven
// characters and the closing null, well within the buffer.
std::string colourText(const Colour& c) {
  char text[16];
  std::snprintf(text, sizeof text, "#%02x%02x%02x", c[0], c[1], c[2]);
  return text;
}

// Player names go into the SVG as element text, where a bare < or & would break the document.
// Quotes pass unchanged, so the result suits text between tags, not attribute values.
std::string escaped(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '<') out += "&lt;";
    else if (c == '>') out += "&gt;";
    else if (c == '&') out += "&amp;";
    else out += c;
  }
  return out;
}

}  // namespace

ChartShapes chartShapes(const GameReview& review) {
  ChartShapes shapes;
  const double w = kChartWidth - kLeft - kRight;
  const double h = kChartHeight - kTop - kBottom;
  shapes.boxes.push_back({0, 0, kChartWidth, kChartHeight, kWhite});
  // tenth counts quarters here: 1 gives y = 50 + 320 * 0.75 = 290 and the label 25 %. Since y
  // grows downwards, the share is taken from 1.0 to put 0 % at the bottom.
  for (int tenth = 0; tenth <= 4; ++tenth) {
    const double y = kTop + h * (1.0 - tenth / 4.0);
    shapes.lines.push_back({kLeft, y, kLeft + w, y, tenth == 0 ? kInk : kGrid, 1});
    shapes.texts.push_back({kLeft - 6, y + 4, std::to_string(tenth * 25) + " %", kInk, true});
  }
  shapes.texts.push_back({kLeft, 20,
                          std::string("Chance to win over the game") +
                              (review.measure == strategy::Measure::WinChanceExact ? " (exact)" : " (approximation)") +
                              "; rings: mistakes",
                          kInk, false});
  const std::size_t n = review.points.size();
  // Points are spaced evenly by index, not by their poll: the first is at 60 and the last at 780,
  // and with five points index 1 is at 60 + 720 / 4 = 240. A single point would divide by zero, so
  // it stays at the left edge.
  const auto xAt = [&](std::size_t i) { return kLeft + (n > 1 ? w * static_cast<double>(i) / static_cast<double>(n - 1) : 0.0); };
  const auto yAt = [&](double chance) { return kTop + h * (1.0 - std::clamp(chance, 0.0, 1.0)); };
  double legendX = kLeft;
  for (std::size_t seat = 0; seat < review.players.size(); ++seat) {
    // The colours repeat after six seats.
    const Colour colour = kSeatColours[seat % kSeatColours.size()];
    shapes.boxes.push_back({legendX, 30, 12, 12, colour});
    shapes.texts.push_back({legendX + 16, 41, review.players[seat].name, kInk, false});
    // The width of a name is estimated at 9 a byte, as nothing here measures text: ANN takes 30 +
    // 27 = 57, so the next entry starts at 117.
    legendX += 30 + 9.0 * static_cast<double>(review.players[seat].name.size());
    // Joined where the chance is known: with more than two players, from one of the player's turns to the next.
    bool havePrevious = false;
    double px = 0, py = 0;
    for (std::size_t i = 0; i < n; ++i) {
      // A seat beyond the point's list counts as unknown, just like NaN. Skipping such a point
      // leaves havePrevious, px and py alone, so the next known point still has something to join
      // to.
      const double c = seat < review.points[i].chance.size() ? review.points[i].chance[seat] : NAN;
      if (std::isnan(c)) continue;
      const double x = xAt(i), y = yAt(c);
      if (havePrevious) shapes.lines.push_back({px, py, x, y, colour, 2});
      havePrevious = true;
      px = x;
      py = y;
    }
  }
  for (const DecisionReview& d : review.decisions) {
    // A point past the end of the list has no place on the chart. One that is used must hold a
    // known chance for the player, since that chance sets the ring's height.
    if (!d.mistake || d.point >= n) continue;
    const double c = review.points[d.point].chance[static_cast<std::size_t>(d.player)];
    shapes.rings.push_back({xAt(d.point), yAt(c), 6, kMistake});
  }
  shapes.texts.push_back({kLeft + w, kChartHeight - 10.0, "each throw and each decision, in order", kInk, true});
  return shapes;
}

std::string chartSvg(const ChartShapes& shapes) {
  char part[256];
  std::string svg;
  std::snprintf(part, sizeof part,
                "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%d\" height=\"%d\" viewBox=\"0 0 %d %d\" "
                "font-family=\"sans-serif\" font-size=\"13\">\n",
                kChartWidth, kChartHeight, kChartWidth, kChartHeight);
  svg += part;
  for (const auto& b : shapes.boxes) {
    std::snprintf(part, sizeof part, "<rect x=\"%.1f\" y=\"%.1f\" width=\"%.1f\" height=\"%.1f\" fill=\"%s\"/>\n", b.x, b.y,
                  b.w, b.h, colourText(b.colour).c_str());
    svg += part;
  }
  for (const auto& l : shapes.lines) {
    std::snprintf(part, sizeof part,
                  "<line x1=\"%.1f\" y1=\"%.1f\" x2=\"%.1f\" y2=\"%.1f\" stroke=\"%s\" stroke-width=\"%.0f\"/>\n", l.x1,
                  l.y1, l.x2, l.y2, colourText(l.colour).c_str(), l.width);
    svg += part;
  }
  for (const auto& r : shapes.rings) {
    std::snprintf(part, sizeof part,
                  "<circle cx=\"%.1f\" cy=\"%.1f\" r=\"%.1f\" fill=\"none\" stroke=\"%s\" stroke-width=\"2\"/>\n", r.x,
                  r.y, r.radius, colourText(r.colour).c_str());
    svg += part;
  }
  for (const auto& t : shapes.texts) {
    std::snprintf(part, sizeof part, "<text x=\"%.1f\" y=\"%.1f\" fill=\"%s\"%s>", t.x, t.y, colourText(t.colour).c_str(),
                  t.right ? " text-anchor=\"end\"" : "");
    // The text is appended outside part, so a long name is not cut off at the buffer's 256 bytes.
    svg += part + escaped(t.text) + "</text>\n";
  }
  return svg + "</svg>\n";
}

RgbaPixels chartPixels(const ChartShapes& shapes) {
  RgbaPixels image;
  // Filling every byte with 255 starts the picture white and opaque. set then writes three bytes
  // of the four, which leaves the alpha at 255.
  image.rgba.assign(static_cast<std::size_t>(image.width * image.height) * 4, 255);
  const auto set = [&](int x, int y, const Colour& c) {
    // Clipping here lets the loops below run over the edge, as a ring or a thick line near the
    // border may.
    if (x < 0 || y < 0 || x >= image.width || y >= image.height) return;
    const auto i = static_cast<std::size_t>(y * image.width + x) * 4;
    image.rgba[i] = c[0];
    image.rgba[i + 1] = c[1];
    image.rgba[i + 2] = c[2];
  };
  for (const auto& b : shapes.boxes) {
    // The far edges are left out, so a legend box at 60 with width 12 fills columns 60 to 71.
    for (int y = static_cast<int>(b.y); y < static_cast<int>(b.y + b.h); ++y) {
      for (int x = static_cast<int>(b.x); x < static_cast<int>(b.x + b.w); ++x) set(x, y, b.colour);
    }
  }
  // A line as dots every half pixel, each a square of the line's width.
  for (const auto& l : shapes.lines) {
    const double length = std::hypot(l.x2 - l.x1, l.y2 - l.y1);
    // At least one step, or a line whose ends coincide would divide 0 by 0 below. A length of 10
    // gives 20 steps, that is 21 dots.
    const int steps = std::max(1, static_cast<int>(length * 2));
    const int half = static_cast<int>(l.width) / 2;
    for (int s = 0; s <= steps; ++s) {
      const double t = static_cast<double>(s) / steps;
      const int x = static_cast<int>(std::lround(l.x1 + (l.x2 - l.x1) * t));
      const int y = static_cast<int>(std::lround(l.y1 + (l.y2 - l.y1) * t));
      // Width 1 gives half 0 and the single offset 0; width 2 gives half 1 and the offsets -1 and
      // 0.
      for (int dy = -half; dy < static_cast<int>(l.width) - half; ++dy) {
        for (int dx = -half; dx < static_cast<int>(l.width) - half; ++dx) set(x + dx, y + dy, l.colour);
      }
    }
  }
  for (const auto& r : shapes.rings) {
    for (int y = static_cast<int>(r.y - r.radius - 2); y <= static_cast<int>(r.y + r.radius + 2); ++y) {
      for (int x = static_cast<int>(r.x - r.radius - 2); x <= static_cast<int>(r.x + r.radius + 2); ++x) {
        // For radius 6 this keeps pixels 5 to 7 from the centre, matching the SVG circle's stroke
        // width of 2.
        if (std::abs(std::hypot(x - r.x, y - r.y) - r.radius) <= 1.0) set(x, y, r.colour);
      }
    }
  }
  return image;
}

}  // namespace brax::coach
