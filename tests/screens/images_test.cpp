#include "screens/images.h"

#include <array>
#include <set>
#include <string>
#include <vector>

#include "platform/font.h"
#include "support/image_regions.h"
#include "support/machine_fixture.h"
#include "support/screen_compare.h"

namespace brax::testing {
namespace {

constexpr int kHiddenColour = 3;

/// The first pixel of `image` that differs from `expected(x, y)`, named.
template <typename Expected>
::testing::AssertionResult imageIs(const Image& image, int width, int height, Expected expected) {
  if (image.width != width || image.height != height) {
    return ::testing::AssertionFailure() << "size " << image.width << "x" << image.height << ", expected " << width
                                         << "x" << height;
  }
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      if (image.at(x, y) != expected(x, y)) {
        return ::testing::AssertionFailure() << "image pixel (" << x << ", " << y << ") is " << image.at(x, y)
                                             << ", expected " << expected(x, y);
      }
    }
  }
  return ::testing::AssertionSuccess();
}

class ImagesTest : public MachineTest {
 protected:
  void SetUp() override {
    MachineTest::SetUp();
    // As at start-up: the graphics mode with 43 rows, just switched to.
    setScreenMode(ScreenMode::graphics);
    setTextRows(43);
  }
};

// ---- Hidden drawing ----

TEST_F(ImagesTest, EveryPixelShowsTheBackgroundColourWhileTheImagesAreDrawn) {
  // Every pixel on the screen shows colour 3 from the moment palette entry
  // 0 is hidden until the palette is reset; and once drawing starts, so does
  // every attribute the pictures are drawn with.
  constexpr int kDrawnAttributes[] = {0, 2, 3, 4, 8, 9, 15};
  std::vector<std::string> steps;
  bool hidden = false, drawing = false;
  prerenderImages([&](std::string_view step) {
    steps.emplace_back(step);
    const Display& display = pc().display;
    if (step == "hide attribute 0") hidden = true;
    if (step == "background") drawing = true;
    if (step == "palette reset") hidden = drawing = false;
    if (!hidden) return;
    for (int attribute : kDrawnAttributes) {
      if (!drawing) break;
      ASSERT_EQ(display.palette()[attribute], kHiddenColour) << "attribute " << attribute << " after " << step;
    }
    for (std::size_t i = 0; i < display.raster().size(); ++i) {
      const int attribute = display.raster()[i];
      ASSERT_EQ(display.palette()[attribute], kHiddenColour)
          << "pixel (" << i % kScreenWidth << ", " << i / kScreenWidth << ") of attribute " << attribute
          << " shows another colour after " << step;
    }
  });
  // Before entry 0 is hidden the screen is still the blank one of the mode switch.
  EXPECT_EQ(steps.front(), "hide attribute 8");
  EXPECT_EQ(steps[3], "hide attribute 0");
  EXPECT_EQ(steps.back(), "palette reset");
  EXPECT_GT(steps.size(), 25u);
}

TEST_F(ImagesTest, EndsOnACleanScreenWithTheDefaultPaletteAndForegroundNine) {
  pc().display.setPaletteEntry(5, 40);  // any earlier palette change is undone too
  prerenderImages();
  EXPECT_TRUE(regionIs(pc().display, 0, 0, kScreenWidth - 1, kScreenHeight - 1, 0));
  EXPECT_EQ(pc().display.palette(), kDefaultPalette);
  EXPECT_EQ(pc().display.foreground(), 9);
  EXPECT_EQ(pc().display.cursorRow(), 1);
  EXPECT_EQ(pc().display.cursorColumn(), 1);
}

// ---- Faces ----

struct FaceCase {
  int value;
  std::vector<Point> pips;  // screen coordinates of the pip centres
};

const FaceCase kFaceCases[] = {
    {1, {{70, 70}}},
    {2, {{60, 62}, {80, 78}}},
    {3, {{60, 62}, {70, 70}, {80, 78}}},
    {4, {{60, 62}, {80, 62}, {60, 78}, {80, 78}}},
    {5, {{60, 62}, {80, 62}, {70, 70}, {60, 78}, {80, 78}}},
    {6, {{60, 62}, {80, 62}, {60, 70}, {80, 70}, {60, 78}, {80, 78}}},
};

/// Half widths of the rows of a pip's solid disc, from 3 above its centre to
/// 3 below: runs of 3, 7, 9, 9, 9, 7 and 3 pixels, 47 in all.
constexpr int kPipHalfWidth[] = {1, 3, 4, 4, 4, 3, 1};

bool onPip(const std::vector<Point>& pips, int x, int y) {
  for (Point pip : pips) {
    const int dy = y - (pip.y - 54);
    if (dy < -3 || dy > 3) continue;
    const int dx = x - (pip.x - 49);
    if (dx >= -kPipHalfWidth[dy + 3] && dx <= kPipHalfWidth[dy + 3]) return true;
  }
  return false;
}

class FaceTest : public ImagesTest, public ::testing::WithParamInterface<FaceCase> {};

// Dark exactly on the frame and on the discs of the face's pips, white
// everywhere else: a removed pip leaves no dark pixel behind.
TEST_P(FaceTest, IsAFramedWhiteFaceWithExactlyItsPips) {
  prerenderImages();
  const FaceCase& face = GetParam();
  constexpr int kWidth = 43, kHeight = 33;
  EXPECT_TRUE(imageIs(images.faceImage[face.value], kWidth, kHeight, [&](int x, int y) {
    const bool frame = x == 0 || y == 0 || x == kWidth - 1 || y == kHeight - 1;
    return frame || onPip(face.pips, x, y) ? 8 : 15;
  }));
}

// The pips stand apart: the dark pixels, joined corner to corner, form the
// frame and one disc of 47 pixels per pip.
TEST_P(FaceTest, PipsTouchNeitherEachOtherNorTheFrame) {
  prerenderImages();
  const FaceCase& face = GetParam();
  const Image& image = images.faceImage[face.value];
  // The frame is whole and the ring of pixels just inside it stays white.
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      const bool frame = x == 0 || y == 0 || x == image.width - 1 || y == image.height - 1;
      const bool justInside = !frame && (x == 1 || y == 1 || x == image.width - 2 || y == image.height - 2);
      if (frame) {
        ASSERT_EQ(image.at(x, y), 8) << "frame pixel (" << x << ", " << y << ")";
      } else if (justInside) {
        ASSERT_EQ(image.at(x, y), 15) << "pixel (" << x << ", " << y << ") next to the frame";
      }
    }
  }
  // 8-connected dark components inside the frame: count them by growing
  // through the diagonal neighbours as well.
  std::vector<int> seen(image.pixels.size(), 0);
  std::vector<int> sizes;
  for (int y0 = 1; y0 < image.height - 1; ++y0) {
    for (int x0 = 1; x0 < image.width - 1; ++x0) {
      if (seen[static_cast<std::size_t>(y0 * image.width + x0)] || image.at(x0, y0) != 8) continue;
      int size = 0;
      std::vector<Point> stack{{x0, y0}};
      seen[static_cast<std::size_t>(y0 * image.width + x0)] = 1;
      while (!stack.empty()) {
        const Point p = stack.back();
        stack.pop_back();
        ++size;
        for (int dy = -1; dy <= 1; ++dy) {
          for (int dx = -1; dx <= 1; ++dx) {
            const int x = p.x + dx, y = p.y + dy;
            if (x < 1 || y < 1 || x > image.width - 2 || y > image.height - 2) continue;
            int& mark = seen[static_cast<std::size_t>(y * image.width + x)];
            if (mark || image.at(x, y) != 8) continue;
            mark = 1;
            stack.push_back({x, y});
          }
        }
      }
      sizes.push_back(size);
    }
  }
  EXPECT_EQ(sizes, std::vector<int>(face.pips.size(), 47));
}

INSTANTIATE_TEST_SUITE_P(EveryFace, FaceTest, ::testing::ValuesIn(kFaceCases),
                         [](const ::testing::TestParamInfo<FaceCase>& instance) {
                           return "Face" + std::to_string(instance.param.value);
                         });

// ---- Marker ----

TEST_F(ImagesTest, MarkerIsAWhiteArrowInADarkOutlineOnCyan) {
  prerenderImages();
  const Image& marker = images.markerImage;
  ASSERT_EQ(marker.width, 36);
  ASSERT_EQ(marker.height, 21);
  EXPECT_EQ(attributesOf(marker), (std::set<int>{3, 8, 15}));
  // The white is one region, closed off from the cyan by the outline.
  const std::vector<Region> white = regions(marker, [](int a) { return a == 15; });
  ASSERT_EQ(white.size(), 1u);
  EXPECT_FALSE(white[0].touchesEdge);
  for (Point p : white[0].pixels) {
    const Point next[] = {{p.x + 1, p.y}, {p.x - 1, p.y}, {p.x, p.y + 1}, {p.x, p.y - 1}};
    for (Point n : next) EXPECT_NE(marker.at(n.x, n.y), 3) << "white (" << p.x << ", " << p.y << ") meets cyan";
  }
  // Every cyan pixel lies outside the arrow: none is closed in by the outline.
  for (const Region& cyan : regions(marker, [](int a) { return a == 3; })) EXPECT_TRUE(cyan.touchesEdge);
  // The shaft's left end spans y 101..109 at x 500; the head's back stands at
  // x 515 from y 95 to 115; the tip is at (535, 105).
  for (int y = 0; y < 21; ++y) {
    EXPECT_EQ(marker.at(0, y), y >= 6 && y <= 14 ? 8 : 3) << "left column, y " << y;
    EXPECT_EQ(marker.at(35, y), y == 10 ? 8 : 3) << "tip column, y " << y;
  }
  EXPECT_EQ(marker.at(15, 0), 8);
  EXPECT_EQ(marker.at(15, 20), 8);
}

// ---- Buttons ----

/// A button image: frame of 9 around green, with `label` written in 9 from
/// image column `labelX` on image rows 5 to 12 (text row 31).
void expectButton(const Image& image, int labelX, std::string_view label) {
  constexpr int kWidth = 66, kHeight = 16, kLabelY = 5;
  EXPECT_EQ(attributesOf(image), (std::set<int>{2, 9}));
  EXPECT_TRUE(imageIs(image, kWidth, kHeight, [&](int x, int y) {
    if (x == 0 || y == 0 || x == kWidth - 1 || y == kHeight - 1) return 9;
    const int cell = (x - labelX) / 8;
    if (x >= labelX && cell < static_cast<int>(label.size()) && y >= kLabelY && y < kLabelY + 8) {
      const Glyph& glyph = glyphFor(static_cast<std::uint8_t>(label[static_cast<std::size_t>(cell)]));
      const int bit = 7 - (x - labelX) % 8;
      return (glyph[static_cast<std::size_t>(y - kLabelY)] >> bit & 1) != 0 ? 9 : 2;
    }
    return 2;
  }));
}

TEST_F(ImagesTest, YesButtonIsGreenWithItsLettersAndFrameInLightBlue) {
  prerenderImages();
  // Y, E and S in columns 63 to 65: x 496..519 of the frame at x 475.
  expectButton(images.yesImage, 496 - 475, "YES");
}

TEST_F(ImagesTest, NoButtonIsGreenWithTheCounterOfItsOFilled) {
  prerenderImages();
  // N and O in columns 64 and 65: x 504..519 of the frame at x 480.
  expectButton(images.noImage, 504 - 480, "NO");
}

// ---- Logo ----

TEST_F(ImagesTest, LogoImageIsTheLogoAsDrawnOnTheBackground) {
  prerenderImages();
  const Image& logo = images.logoImage;
  ASSERT_EQ(logo.width, 197);
  ASSERT_EQ(logo.height, 61);
  // The same drawing straight onto a cyan screen.
  pc().display.fillBox(0, 0, kScreenWidth - 1, kScreenHeight - 1, 3);
  setTextColour(8);
  drawLogo();
  const Image direct = captureImage(220, 144, 416, 204);
  EXPECT_TRUE(imageIs(logo, 197, 61, [&](int x, int y) { return direct.at(x, y); }));
}

// The letters' shapes are checked in logo_test; here, that the captured
// rectangle holds nothing but them on the background.
TEST_F(ImagesTest, LogoImageHoldsOnlyTheLettersOnCyan) {
  prerenderImages();
  const Image& logo = images.logoImage;
  EXPECT_EQ(attributesOf(logo), (std::set<int>{3, 4, 8}));
  // Nothing outside the letters' box (223, 146)-(416, 202) is drawn.
  EXPECT_TRUE(imageIs(logo, 197, 61, [&](int x, int y) {
    const bool inBox = x >= 3 && y >= 2 && y <= 58;
    return inBox ? logo.at(x, y) : 3;
  }));
}

// All the images laid out on one screen, for looking at.
TEST_F(ImagesTest, ImagesLaidOut) {
  prerenderImages();
  fillBox(0, 0, kScreenWidth - 1, kScreenHeight - 1, 3);
  putImage(20, 20, images.logoImage);
  for (int value = 1; value <= 6; ++value) putImage(20 + 50 * (value - 1), 110, images.faceImage[value]);
  putImage(340, 110, images.markerImage);
  putImage(20, 170, images.yesImage);
  putImage(100, 170, images.noImage);
  EXPECT_TRUE(matchesGolden(pc().display, "prerendered_images"));
}

}  // namespace
}  // namespace brax::testing
