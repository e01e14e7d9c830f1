#include "platform/sdl/scaled_frame.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <utility>
#include <vector>

#include "platform/display.h"
#include "platform/sdl/letterbox.h"

namespace brax {
namespace {

constexpr std::size_t kPixels = static_cast<std::size_t>(kScreenWidth) * kScreenHeight;

/// Attribute i shows grey level 16 * i, so a mix shows as a level in between.
std::array<std::uint32_t, 16> greys() {
  std::array<std::uint32_t, 16> colours{};
  for (std::uint32_t i = 0; i < 16; ++i) colours[i] = (16 * i) * 0x010101u;
  return colours;
}

std::vector<std::uint32_t> coloured(const ScaledFrame& frame, const std::array<std::uint32_t, 16>& colours) {
  std::vector<std::uint32_t> out(static_cast<std::size_t>(frame.width()) * static_cast<std::size_t>(frame.height()));
  frame.colour(colours, out.data(), frame.width() * 4);
  return out;
}

// Rows of 350 shown on 960 output rows: nearest makes rows of 2 and 3; sharp
// makes every row 2 whole rows wide plus its share of a mixed edge row.
TEST(ScaledFrameTest, SharpGivesEveryScreenRowTheSameShare) {
  for (const int length : {960, 700 + 1, 1200, 480}) {
    const std::vector<AxisTap> taps = scaleAxis(length, kScreenHeight, ScaleFilter::sharp);
    std::vector<int> share(kScreenHeight, 0);  // in sixteenths of an output row
    for (const AxisTap& t : taps) {
      share[static_cast<std::size_t>(t.first)] += 16 - t.weight;
      share[static_cast<std::size_t>(t.second)] += t.weight;
    }
    for (int row = 1; row + 1 < kScreenHeight; ++row) {
      EXPECT_NEAR(share[static_cast<std::size_t>(row)], 16.0 * length / kScreenHeight, 16) << length << " rows, row " << row;
    }
  }
}

TEST(ScaledFrameTest, AtAWholeMultipleSharpIsNearest) {
  for (const int length : {640, 1280, 1920}) {
    EXPECT_EQ(scaleAxis(length, kScreenWidth, ScaleFilter::sharp), scaleAxis(length, kScreenWidth, ScaleFilter::nearest));
  }
  for (const AxisTap& t : scaleAxis(700, kScreenHeight, ScaleFilter::sharp)) EXPECT_EQ(t.weight, 0);
}

// The pixel that weighs more in a mixed output pixel is the one a click there
// reaches, at every output pixel of several sizes.
TEST(ScaledFrameTest, TheHeavierPixelIsTheOneUnderTheCentre) {
  for (const int length : {960, 1001, 1111, 1200, 333}) {
    const ViewRect view{0, 0, length, length};
    const std::vector<AxisTap> taps = scaleAxis(length, kScreenHeight, ScaleFilter::sharp);
    for (int p = 0; p < length; ++p) {
      const AxisTap& t = taps[static_cast<std::size_t>(p)];
      EXPECT_EQ(t.first, outputToScreen(view, 0, p).y) << length << " rows, output row " << p;
      EXPECT_LE(t.weight, 8);
      if (t.weight > 0) {
        EXPECT_EQ(std::abs(t.second - t.first), 1);
      }
    }
  }
}

// At 1000x751 every column and row is made its own way; at 1280x700 (a
// whole multiple) and 1280x960 columns come in pairs and rows repeat.
TEST(ScaledFrameTest, NearestShowsExactlyThePixelUnderEachCentre) {
  std::vector<std::uint8_t> attributes(kPixels);
  for (std::size_t i = 0; i < kPixels; ++i) attributes[i] = static_cast<std::uint8_t>((i * 7 + i / kScreenWidth) % 16);
  for (const auto& [width, height] : {std::pair{1000, 751}, std::pair{1280, 700}, std::pair{1280, 960}}) {
    ScaledFrame frame;
    frame.scale(attributes, width, height, ScaleFilter::nearest);
    const std::vector<std::uint32_t> out = coloured(frame, greys());
    const ViewRect view{0, 0, width, height};
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        const Point s = outputToScreen(view, x, y);
        ASSERT_EQ(out[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)],
                  greys()[attributes[static_cast<std::size_t>(s.y) * kScreenWidth + static_cast<std::size_t>(s.x)]])
            << width << "x" << height << " at " << x << "," << y;
      }
    }
  }
}

// Sharp at 1280x960: columns are exactly doubled; rows of black (0) and
// white (15) by turns each show as whole output rows, with at most two mixed
// rows on each edge between them (the linear step is 700 to 960 rows).
TEST(ScaledFrameTest, SharpShowsEveryRowWholeAndMixesOnlyAtItsEdges) {
  std::vector<std::uint8_t> attributes(kPixels, 0);
  for (int y = 0; y < kScreenHeight; y += 2) {
    for (int x = 0; x < kScreenWidth; ++x) attributes[static_cast<std::size_t>(y) * kScreenWidth + x] = 15;
  }
  ScaledFrame frame;
  frame.scale(attributes, 1280, 960, ScaleFilter::sharp);
  const std::vector<std::uint32_t> out = coloured(frame, greys());
  std::vector<std::uint32_t> wholeRuns;  // the pure levels, one per run of rows
  int mixedRun = 0;
  for (int y = 0; y < 960; ++y) {
    const std::uint32_t first = out[static_cast<std::size_t>(y) * 1280];
    for (int x = 1; x < 1280; ++x) ASSERT_EQ(out[static_cast<std::size_t>(y) * 1280 + x], first) << "row " << y;
    const std::uint32_t level = first & 0xFF;
    if (level != 0 && level != 240) {
      ASSERT_LE(++mixedRun, 2) << "row " << y;
      continue;
    }
    mixedRun = 0;
    if (wholeRuns.empty() || wholeRuns.back() != level) wholeRuns.push_back(level);
  }
  ASSERT_EQ(wholeRuns.size(), static_cast<std::size_t>(kScreenHeight));
  for (std::size_t i = 0; i < wholeRuns.size(); ++i) EXPECT_EQ(wholeRuns[i], i % 2 == 0 ? 240u : 0u) << "row " << i;
}

// A palette change recolours what is already scaled: the same codes, new colours.
TEST(ScaledFrameTest, ColouringAgainUsesTheNewColours) {
  std::vector<std::uint8_t> attributes(kPixels, 1);
  ScaledFrame frame;
  frame.scale(attributes, 1280, 960, ScaleFilter::sharp);
  std::array<std::uint32_t, 16> colours = greys();
  EXPECT_EQ(coloured(frame, colours), std::vector<std::uint32_t>(1280u * 960u, colours[1]));
  colours[1] = 0xAA5500;
  EXPECT_EQ(coloured(frame, colours), std::vector<std::uint32_t>(1280u * 960u, 0xAA5500u));
}

}  // namespace
}  // namespace brax
