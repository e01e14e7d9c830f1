#include "platform/sdl/letterbox.h"

#include <gtest/gtest.h>

#include "platform/sdl/window_settings.h"

namespace brax {
namespace {

struct LetterboxCase {
  int width, height;
  bool squarePixels;
  ViewRect view;
};

constexpr LetterboxCase letterboxCases[] = {
    {1280, 960, false, {0, 0, 1280, 960}},    // the default window: exactly 4:3
    {640, 480, false, {0, 0, 640, 480}},      // --scale 1
    {1000, 500, false, {166, 0, 667, 500}},   // too wide: bars left and right
    {800, 1000, false, {0, 200, 800, 600}},   // too tall: bars above and below
    {1920, 1080, false, {240, 0, 1440, 1080}},  // a full-screen 16:9 display
    {1280, 700, true, {0, 0, 1280, 700}},     // square pixels at twice the size
    {1280, 960, true, {0, 130, 1280, 700}},   // square pixels in a 4:3 window
    {0, 0, false, {0, 0, 0, 0}},              // a window with no area yet
};

TEST(Letterbox, FitsTheScreenShapeCentred) {
  for (const LetterboxCase& c : letterboxCases) {
    EXPECT_EQ(letterbox(c.width, c.height, c.squarePixels), c.view) << c.width << "x" << c.height;
  }
}

struct MappingCase {
  ViewRect view;
  int px, py;
  Point screen;
};

constexpr MappingCase mappingCases[] = {
    {{0, 0, 1280, 960}, 0, 0, {0, 0}},
    {{0, 0, 1280, 960}, 1279, 959, {639, 349}},
    {{0, 0, 1280, 960}, 641, 481, {320, 175}},
    {{0, 0, 1280, 960}, 640, 3, {320, 1}},       // 960/350 output rows per screen row: row 1 starts at 2.74
    {{0, 0, 1280, 960}, 640, 2, {320, 0}},
    {{0, 0, 640, 480}, 639, 479, {639, 349}},
    {{0, 0, 640, 480}, 10, 0, {10, 0}},
    {{0, 0, 640, 480}, 10, 1, {10, 1}},          // 480/350: output rows 1 and 2 both show screen row 1
    {{0, 0, 640, 480}, 10, 2, {10, 1}},
    {{0, 0, 640, 480}, 10, 3, {10, 2}},
    {{166, 0, 667, 500}, 100, 250, {0, 175}},    // in the left bar: clamped to the edge
    {{166, 0, 667, 500}, 900, 250, {639, 175}},  // in the right bar
    {{0, 200, 800, 600}, 400, 10, {320, 0}},     // in the bar above
    {{0, 200, 800, 600}, 400, 999, {320, 349}},  // in the bar below
    // 675 rows for 350: the centre of output row 391 lies exactly on the line
    // between screen rows 202 and 203; it shows, and a click there hits, the upper one.
    {{0, 12, 900, 675}, 450, 12 + 391, {320, 202}},
    {{0, 12, 900, 675}, 450, 12 + 392, {320, 203}},
    {{0, 0, 1280, 960}, -50, 5000, {0, 349}},    // outside the window altogether
    {{0, 0, 0, 0}, 10, 10, {0, 0}},              // no area: no division by zero
};

TEST(Letterbox, OutputPixelsMapToTheScreenPixelTheyShow) {
  for (const MappingCase& c : mappingCases) {
    EXPECT_EQ(outputToScreen(c.view, c.px, c.py), c.screen) << c.px << "," << c.py;
  }
}

TEST(Letterbox, TheCentreOfEveryScreenPixelMapsBackToIt) {
  const ViewRect views[] = {{0, 0, 1280, 960}, {0, 0, 640, 480}, {166, 0, 667, 500}, {0, 130, 1280, 700},
                            {3, 7, 641, 351}};
  for (const ViewRect& view : views) {
    for (int sx = 0; sx < kScreenWidth; ++sx) {
      ASSERT_EQ(outputToScreen(view, screenToOutput(view, sx, 100).x, screenToOutput(view, sx, 100).y).x, sx)
          << view.width << "x" << view.height;
    }
    for (int sy = 0; sy < kScreenHeight; ++sy) {
      ASSERT_EQ(outputToScreen(view, screenToOutput(view, 100, sy).x, screenToOutput(view, 100, sy).y).y, sy)
          << view.width << "x" << view.height;
    }
  }
}

struct SizeCase {
  int scale;
  bool squarePixels;
  WindowSize remembered;  // from the settings file; 0 x 0 for none
  WindowSize size;
};

constexpr SizeCase sizeCases[] = {
    {0, false, {}, {1280, 960}}, {0, true, {}, {1280, 700}}, {1, false, {}, {640, 480}},
    {3, false, {}, {1920, 1440}}, {1, true, {}, {640, 350}},
    {0, false, {900, 500}, {900, 500}},  // the remembered size, whatever its shape
    {0, true, {900, 500}, {900, 500}},
    {2, false, {900, 500}, {1280, 960}},  // a scale on the command line wins
};

TEST(Letterbox, StartsAtTheSizeTheSettingsAskFor) {
  for (const SizeCase& c : sizeCases) {
    WindowSettings settings;
    settings.scale = c.scale;
    settings.squarePixels = c.squarePixels;
    settings.width = c.remembered.width;
    settings.height = c.remembered.height;
    EXPECT_EQ(initialWindowSize(settings), c.size) << c.scale << " " << c.squarePixels << " " << c.remembered.width;
  }
}

struct FitCase {
  WindowSize asked;
  int areaWidth, areaHeight;
  WindowSize fitted;
};
constexpr FitCase fitCases[] = {
    {{1280, 960}, 1920, 1200, {1280, 960}},   // fits: left as it is
    {{1920, 1440}, 1920, 1200, {1600, 1200}}, // --scale 3 on a 1920x1200 display
    {{5120, 3840}, 1920, 1200, {1600, 1200}}, // --scale 8: the same largest 4:3
    {{1920, 1440}, 1920, 1170, {1560, 1170}}, // a panel of 30 points
    {{5120, 2800}, 1920, 1200, {1920, 1050}}, // square pixels keep their shape
    {{1280, 960}, 1024, 2000, {1024, 768}},   // too wide only
    {{1920, 1440}, 0, 0, {1920, 1440}},       // no display size known
};

TEST(Letterbox, AWindowTooLargeForTheDisplayIsTheLargestOfItsShapeThatFits) {
  for (const FitCase& c : fitCases) {
    EXPECT_EQ(fitToArea(c.asked, c.areaWidth, c.areaHeight), c.fitted) << c.asked.width << "x" << c.asked.height;
  }
}

}  // namespace
}  // namespace brax
