#include <set>
#include <vector>

#include "screens/images.h"
#include "support/image_regions.h"
#include "support/machine_fixture.h"
#include "support/screen_compare.h"

namespace brax::testing {
namespace {

// The letters' box and the horizontal band of each letter, left to right.
constexpr int kLeft = 223, kTop = 146, kRight = 416, kBottom = 202;
struct Band {
  char letter;
  int left, right;
  std::size_t counters;  // closed-in holes: two in B, one in R and in A
};
constexpr Band kBands[] = {{'B', 223, 266, 2}, {'R', 272, 315, 1}, {'A', 321, 368, 1}, {'X', 374, 416, 0}};

const Band* bandOf(int x) {
  for (const Band& band : kBands) {
    if (x >= band.left && x <= band.right) return &band;
  }
  return nullptr;
}

class LogoTest : public MachineTest {
 protected:
  /// The logo drawn in outlines of 8 on a screen of `ground`.
  Image drawOn(int ground) {
    fillBox(0, 0, kScreenWidth - 1, kScreenHeight - 1, ground);
    setTextColour(8);
    drawLogo();
    return captureImage(kLeft, kTop, kRight, kBottom);
  }
};

TEST_F(LogoTest, DrawsNothingOutsideItsBox) {
  drawOn(3);
  const Display& screen = pc().display;
  EXPECT_TRUE(regionIs(screen, 0, 0, kScreenWidth - 1, kTop - 1, 3));
  EXPECT_TRUE(regionIs(screen, 0, kBottom + 1, kScreenWidth - 1, kScreenHeight - 1, 3));
  EXPECT_TRUE(regionIs(screen, 0, kTop, kLeft - 1, kBottom, 3));
  EXPECT_TRUE(regionIs(screen, kRight + 1, kTop, kScreenWidth - 1, kBottom, 3));
  // ... and it reaches every side of the box.
  const Image logo = captureImage(kLeft, kTop, kRight, kBottom);
  int lit[4] = {0, 0, 0, 0};  // left, top, right, bottom edges
  for (int y = 0; y < logo.height; ++y) {
    lit[0] += logo.at(0, y) != 3;
    lit[2] += logo.at(logo.width - 1, y) != 3;
  }
  for (int x = 0; x < logo.width; ++x) {
    lit[1] += logo.at(x, 0) != 3;
    lit[3] += logo.at(x, logo.height - 1) != 3;
  }
  for (int edge : lit) EXPECT_GT(edge, 0);
}

TEST_F(LogoTest, EachLetterIsOneSolidRedShapeInADarkOutline) {
  const Image logo = drawOn(3);
  EXPECT_EQ(attributesOf(logo), (std::set<int>{3, 4, 8}));
  // One red region per letter, each within its own band: no pixel of a
  // letter stays apart from its fill, and no fill leaks into a neighbour.
  const std::vector<Region> red = regions(logo, [](int a) { return a == 4; });
  ASSERT_EQ(red.size(), 4u);
  std::set<char> letters;
  for (const Region& region : red) {
    const Band* band = bandOf(region.minX() + kLeft);
    ASSERT_NE(band, nullptr);
    EXPECT_LE(region.maxX() + kLeft, band->right) << band->letter;
    EXPECT_GT(region.pixels.size(), 600u) << band->letter;  // a bold letter, not a sliver
    letters.insert(band->letter);
  }
  EXPECT_EQ(letters, (std::set<char>{'B', 'R', 'A', 'X'}));
  // Red never meets the background: every red pixel's neighbours are red or outline.
  for (int y = 1; y < logo.height - 1; ++y) {
    for (int x = 1; x < logo.width - 1; ++x) {
      if (logo.at(x, y) != 4) continue;
      const int next[] = {logo.at(x + 1, y), logo.at(x - 1, y), logo.at(x, y + 1), logo.at(x, y - 1)};
      for (int a : next) ASSERT_NE(a, 3) << "red (" << x + kLeft << ", " << y + kTop << ") touches the ground";
    }
  }
}

// The only background closed in by the outlines is the letters' counters:
// no pixel inside a letter is left unfilled where two outline lines meet.
TEST_F(LogoTest, OnlyTheCountersAreClosedIn) {
  const Image logo = drawOn(3);
  std::size_t counters[4] = {0, 0, 0, 0};
  for (const Region& cyan : regions(logo, [](int a) { return a == 3; })) {
    if (cyan.touchesEdge) continue;
    EXPECT_GE(cyan.pixels.size(), 30u) << "a closed-in pocket at (" << cyan.pixels.front().x + kLeft << ", "
                                       << cyan.pixels.front().y + kTop << ")";
    const Band* band = bandOf(cyan.minX() + kLeft);
    ASSERT_NE(band, nullptr);
    ++counters[band - kBands];
  }
  for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(counters[i], kBands[i].counters) << kBands[i].letter;
}

// On the title the logo lies over ellipses of colours 0, 1 and 2: the fills
// cover whatever is under the letters and stop only at the outlines.
TEST_F(LogoTest, FillsOverAnyGroundButTheOutlineColour) {
  const Image onCyan = drawOn(3);
  fillBox(0, 0, kScreenWidth - 1, kScreenHeight - 1, 3);
  for (int y = 0; y < kScreenHeight; y += 3) drawLine(0, y, kScreenWidth - 1, y, y / 3 % 3);
  const Image ground = captureImage(kLeft, kTop, kRight, kBottom);
  setTextColour(8);
  drawLogo();
  const Image onStripes = captureImage(kLeft, kTop, kRight, kBottom);
  for (int y = 0; y < onCyan.height; ++y) {
    for (int x = 0; x < onCyan.width; ++x) {
      const int letter = onCyan.at(x, y);
      const int expected = letter == 3 ? ground.at(x, y) : letter;
      ASSERT_EQ(onStripes.at(x, y), expected) << "(" << x + kLeft << ", " << y + kTop << ")";
    }
  }
}

}  // namespace
}  // namespace brax::testing
