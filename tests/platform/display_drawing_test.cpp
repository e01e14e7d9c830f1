/*
 * Checks the drawing calls of Display pixel by pixel: lines, boxes, points, ellipses and flood
 * fills. A test draws in a chosen attribute on a fresh Display, whose pixels start at 0, and reads
 * the result back with pixelsOf, compared with a sorted list of expected points, or with regionIs
 * for a rectangle given by its inclusive corners. Where regionIs covers only the painted part, a
 * pixel count or a blank region beside it guards the rest. Many tests also check the graphics
 * position, from which lineTo starts.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

#include "platform/display.h"
#include "support/screen_compare.h"

namespace brax {
namespace {

using ::brax::testing::regionIs;

// Gives the order in which pixelsOf scans, so that expected and found points compare equal as
// vectors: (5, 0) comes before (0, 1).
bool byRowThenColumn(const Point& a, const Point& b) { return a.y != b.y ? a.y < b.y : a.x < b.x; }

/// Every pixel of the screen with this attribute, row by row.
std::vector<Point> pixelsOf(const Display& d, int attribute) {
  std::vector<Point> found;
  for (int y = 0; y < kScreenHeight; ++y) {
    for (int x = 0; x < kScreenWidth; ++x) {
      if (d.pixel(x, y) == attribute) found.push_back({x, y});
    }
  }
  return found;
}

// Works on a copy, so the caller's list keeps its order. Duplicates stay in, and as pixelsOf
// reports a pixel once, an expected list must name each pixel once.
std::vector<Point> sorted(std::vector<Point> points) {
  std::sort(points.begin(), points.end(), byRowThenColumn);
  return points;
}

/// The points centre + offset, for offsets around a centre.
std::vector<Point> around(Point centre, std::vector<Point> offsets) {
  for (Point& p : offsets) p = {centre.x + p.x, centre.y + p.y};
  return sorted(offsets);
}

struct LineCase {
  int x1, y1, x2, y2;
  std::vector<Point> pixels;
};

TEST(DrawLine, SetsExactlyThePixelsOfTheQuarterPixelRule) {
  // The minor coordinate steps as soon as the true line is more than a quarter pixel on, measured
  // from the left end, or from the top end of a steep line, whichever end is passed first. From
  // (0, 0) to (10, 1) the offset is 0.2 at x = 2 and 0.3 at x = 3, so y steps at 3. From (2, 10)
  // to (0, 0), x is 0.4 at y = 2 and 1.4 at y = 7, where the two steps fall.
  const LineCase cases[] = {
      {0, 0, 3, 1, {{0, 0}, {1, 1}, {2, 1}, {3, 1}}},
      // The step comes after x = 2: 4*dy - dx reaches 0 a quarter pixel early.
      {0, 0, 10, 1, {{0, 0}, {1, 0}, {2, 0}, {3, 1}, {4, 1}, {5, 1}, {6, 1}, {7, 1}, {8, 1}, {9, 1}, {10, 1}}},
      {3, 1, 0, 0, {{0, 0}, {1, 1}, {2, 1}, {3, 1}}},  // ends exchanged
      {0, 1, 3, 0, {{0, 1}, {1, 0}, {2, 0}, {3, 0}}},  // rising
      {3, 0, 0, 1, {{0, 1}, {1, 0}, {2, 0}, {3, 0}}},
      {0, 0, 1, 3, {{0, 0}, {1, 1}, {1, 2}, {1, 3}}},  // steep
      {2, 10, 0, 0, {{0, 0}, {0, 1}, {1, 2}, {1, 3}, {1, 4}, {1, 5}, {1, 6}, {2, 7}, {2, 8}, {2, 9}, {2, 10}}},
      {0, 0, 3, 3, {{0, 0}, {1, 1}, {2, 2}, {3, 3}}},  // dy == dx is steep: always diagonal
      {5, 3, 5, 0, {{5, 0}, {5, 1}, {5, 2}, {5, 3}}},  // vertical, upwards
      {4, 2, 0, 2, {{0, 2}, {1, 2}, {2, 2}, {3, 2}, {4, 2}}},
      {2, 2, 2, 2, {{2, 2}}},
      // Off-screen pixels are dropped one by one; the rest stay where the whole line puts them.
      {-3, -1, 0, 0, {{0, 0}}},
      {637, 348, 641, 350, {{637, 348}, {638, 349}, {639, 349}}},
      {-5, 0, 2, 0, {{0, 0}, {1, 0}, {2, 0}}},
      {0, -100000, 0, 1, {{0, 0}, {0, 1}}},
  };
  for (const LineCase& c : cases) {
    Display d;
    d.drawLine(c.x1, c.y1, c.x2, c.y2, 4);
    EXPECT_EQ(pixelsOf(d, 4), sorted(c.pixels))
        << "line (" << c.x1 << ", " << c.y1 << ")-(" << c.x2 << ", " << c.y2 << ")";
    // The position is the second end as passed, even off the screen, as (641, 350) is. The
    // parentheses round Point{...} keep the macro from splitting its argument at the comma.
    EXPECT_EQ(d.graphicsPosition(), (Point{c.x2, c.y2}));
  }
}

TEST(DrawLine, LineToStartsAtTheGraphicsPosition) {
  Display d;
  d.drawLine(0, 0, 3, 1, 2);
  d.lineTo(3, 5, 2);
  d.lineTo(0, 5, 2);
  // The corners (3, 1) and (3, 5) belong to two lines each but are listed once.
  EXPECT_EQ(pixelsOf(d, 2), sorted({{0, 0}, {1, 1}, {2, 1}, {3, 1}, {3, 2}, {3, 3}, {3, 4}, {3, 5},
                                    {0, 5}, {1, 5}, {2, 5}}));
  EXPECT_EQ(d.graphicsPosition(), (Point{0, 5}));
}

TEST(DrawLine, MinusOneDrawsInTheForeground) {
  Display d;
  d.setTextColour(9);
  d.drawLine(0, 0, 4, 0, kForeground);
  EXPECT_TRUE(regionIs(d, 0, 0, 4, 0, 9));
}

TEST(DrawBox, DrawsTheFourEdgesOnly) {
  // The same box from three pairs of opposite corners. Only the first entry spells out std::array;
  // it fixes the element type to which the bare braces convert.
  for (auto [x1, y1, x2, y2] : {std::array{2, 3, 8, 7}, {8, 7, 2, 3}, {8, 3, 2, 7}}) {
    Display d;
    d.drawBox(x1, y1, x2, y2, 6);
    EXPECT_TRUE(regionIs(d, 2, 3, 8, 3, 6));
    EXPECT_TRUE(regionIs(d, 2, 7, 8, 7, 6));
    EXPECT_TRUE(regionIs(d, 2, 3, 2, 7, 6));
    EXPECT_TRUE(regionIs(d, 8, 3, 8, 7, 6));
    EXPECT_TRUE(regionIs(d, 3, 4, 7, 6, 0));
    // The box is 7 wide and 5 high: two full rows of 7 and, between them, two columns of 3, so 20
    // pixels. A stray pixel outside would raise the count.
    EXPECT_EQ(pixelsOf(d, 6).size(), 2u * 7 + 2u * 3);
    EXPECT_EQ(d.graphicsPosition(), (Point{x2, y2}));
  }
}

TEST(FillBox, FillsBetweenCornersInAnyOrderClippedToTheScreen) {
  struct Case {
    int x1, y1, x2, y2;
    int left, top, right, bottom;
  };
  constexpr Case cases[] = {
      {2, 3, 5, 6, 2, 3, 5, 6},
      {5, 6, 2, 3, 2, 3, 5, 6},
      {5, 3, 2, 6, 2, 3, 5, 6},
      {-5, -5, 2, 2, 0, 0, 2, 2},
      {630, 340, 700, 400, 630, 340, 639, 349},
  };
  for (const Case& c : cases) {
    Display d;
    d.fillBox(c.x1, c.y1, c.x2, c.y2, 11);
    EXPECT_TRUE(regionIs(d, c.left, c.top, c.right, c.bottom, 11));
    // The count shows that nothing beyond the region was painted. The last case is cut to columns
    // 630-639 and rows 340-349, so 10 * 10 pixels.
    EXPECT_EQ(pixelsOf(d, 11).size(), static_cast<std::size_t>((c.right - c.left + 1) * (c.bottom - c.top + 1)));
    EXPECT_EQ(d.graphicsPosition(), (Point{c.x2, c.y2}));
  }
}

TEST(PlotPoint, SetsOnePixelAndMovesThePosition) {
  Display d;
  d.plotPoint(639, 349, 13);
  d.plotPoint(640, 0, 13);  // off the screen: dropped
  EXPECT_EQ(pixelsOf(d, 13), (std::vector<Point>{{639, 349}}));
  // A dropped pixel still moves the position, here one column past the last.
  EXPECT_EQ(d.graphicsPosition(), (Point{640, 0}));
}

TEST(DrawEllipse, RadiusZeroIsTheCentrePixel) {
  Display d;
  d.drawEllipse(100, 50, 0, 3);
  EXPECT_EQ(pixelsOf(d, 3), (std::vector<Point>{{100, 50}}));
  EXPECT_EQ(d.graphicsPosition(), (Point{100, 50}));
}

TEST(DrawEllipse, WithoutAspectRadiusFourIsFourWideAndThreeHigh) {
  Display d;
  d.drawEllipse(20, 20, 4, 3);
  // The octant points (0,4), (1,4), (2,3), (3,3) and their exchanges (4,0), (4,1), (3,2), (3,3)
  // are mirrored in both axes, with the vertical offset scaled: 0, 1, 2, 3, 4 become 0, 1, 1, 2,
  // 3. So (2,3) gives (2,2) and (3,2) gives (3,1).
  const std::vector<Point> outline = {{-4, 0},  {4, 0},  {-4, -1}, {4, -1}, {-4, 1}, {4, 1},  {-3, -1}, {3, -1},
                                      {-3, 1},  {3, 1},  {-3, -2}, {3, -2}, {-3, 2}, {3, 2},  {-2, -2}, {2, -2},
                                      {-2, 2},  {2, 2},  {0, -3},  {0, 3},  {-1, -3}, {1, -3}, {-1, 3}, {1, 3}};
  EXPECT_EQ(pixelsOf(d, 3), around({20, 20}, outline));
}

TEST(DrawEllipse, ConcentricOutlinesCoverTheFilledRadiusFourDisc) {
  constexpr Point centre{50, 40};
  Display filled;
  filled.drawEllipse(centre.x, centre.y, 4, 5);
  filled.floodFill(centre.x, centre.y, 5, 5);
  // Widths of rows 37 to 43. They are odd because the shape is symmetric about the centre column,
  // so a run of 9 halves to 4 pixels on either side of it.
  constexpr int runs[] = {3, 7, 9, 9, 9, 7, 3};
  for (int i = 0; i < 7; ++i) {
    const int half = runs[i] / 2;
    const int y = centre.y - 3 + i;
    EXPECT_TRUE(regionIs(filled, centre.x - half, y, centre.x + half, y, 5)) << "row " << y;
    EXPECT_EQ(filled.pixel(centre.x - half - 1, y), 0) << "row " << y;
    EXPECT_EQ(filled.pixel(centre.x + half + 1, y), 0) << "row " << y;
  }
  EXPECT_TRUE(regionIs(filled, centre.x - 4, centre.y - 4, centre.x + 4, centre.y - 4, 0));
  EXPECT_TRUE(regionIs(filled, centre.x - 4, centre.y + 4, centre.x + 4, centre.y + 4, 0));

  Display rings;
  for (int radius = 0; radius <= 4; ++radius) rings.drawEllipse(centre.x, centre.y, radius, 5);
  EXPECT_EQ(pixelsOf(rings, 5), pixelsOf(filled, 5));
}

TEST(DrawEllipse, AspectScalesTheNamedAxis) {
  // Radius 4 with scale 128 (aspect 2 or 1/2): the octant walk gives (0,4),
  // (1,4), (2,3), (3,3), and s(0..4) = 0, 1, 1, 2, 2.
  const std::vector<Point> narrow = {{-2, 0},  {2, 0},  {0, -4},  {0, 4},  {-2, -1}, {2, -1}, {-2, 1},  {2, 1},
                                     {-1, -4}, {1, -4}, {-1, 4},  {1, 4},  {-2, -2}, {2, -2}, {-2, 2},  {2, 2},
                                     {-1, -3}, {1, -3}, {-1, 3},  {1, 3},  {-2, -3}, {2, -3}, {-2, 3},  {2, 3}};
  // In narrow, s scales x and leaves y alone: (1, 4) stays (1, 4), and its exchange (4, 1) becomes
  // (2, 1). Swapping the axes gives the outline for an aspect of 1/2.
  std::vector<Point> flat = narrow;
  // The right side is a complete Point before it is assigned, so neither coordinate is overwritten
  // before it is read.
  for (Point& p : flat) p = {p.y, p.x};

  Display tall;
  tall.drawEllipse(30, 30, 4, 7, 2.0);
  EXPECT_EQ(pixelsOf(tall, 7), around({30, 30}, narrow));
  Display wide;
  wide.drawEllipse(30, 30, 4, 7, 0.5);
  EXPECT_EQ(pixelsOf(wide, 7), around({30, 30}, flat));
}

TEST(DrawEllipse, RoundsRadiusAndScaleHalfToEven) {
  struct Shape {
    double radius;
    std::optional<double> aspect;
  };
  // sameAs is the value the rounding must reach; differentFrom is a neighbour it must miss, which
  // also proves that so small a change shows in the raster.
  struct Case {
    Shape shape, sameAs, differentFrom;
  };
  // Radius 200 is large enough for scales one 256th apart to move the outline.
  const Case cases[] = {
      {{2.5, {}}, {2, {}}, {3, {}}},
      {{3.5, {}}, {4, {}}, {3, {}}},
      {{-3, {}}, {0, {}}, {1, {}}},
      {{200, 0.99999}, {200, 1.0}, {200, 255.0 / 256}},       // 255.997 rounds to 256
      {{200, 128.5 / 256}, {200, 0.5}, {200, 129.0 / 256}},  // 128.5 rounds to 128
      {{200, 1.001}, {200, 1.0}, {200, 255.0 / 256}},        // 256 / 1.001 rounds to 256
  };
  auto draw = [](const Shape& shape) {
    Display d;
    if (shape.aspect) {
      d.drawEllipse(320, 175, shape.radius, 1, *shape.aspect);
    } else {
      d.drawEllipse(320, 175, shape.radius, 1);
    }
    return d.raster();
  };
  for (const Case& c : cases) {
    const auto drawn = draw(c.shape);
    EXPECT_EQ(drawn, draw(c.sameAs)) << "radius " << c.shape.radius;
    EXPECT_NE(drawn, draw(c.differentFrom)) << "radius " << c.shape.radius;
  }
}

TEST(DrawEllipse, SkipsPointsOffTheScreen) {
  Display d;
  d.drawEllipse(0, 0, 4, 3);
  const auto on = pixelsOf(d, 3);
  // Only the quarter without negative offsets is on the screen: 7 of the outline's 24 points.
  EXPECT_EQ(on, sorted({{4, 0}, {4, 1}, {3, 1}, {3, 2}, {2, 2}, {0, 3}, {1, 3}}));
  Display far;
  far.drawEllipse(320, 175, 1e12, 3);  // a wild radius is pinned to 32767: wholly off the screen
  EXPECT_TRUE(pixelsOf(far, 3).empty());
  far.drawEllipse(320, 175, 5, 3, -1.0);  // a negative aspect flattens the vertical axis to nothing
  EXPECT_TRUE(regionIs(far, 315, 175, 325, 175, 3));
  EXPECT_EQ(pixelsOf(far, 3).size(), 11u);
}

TEST(FloodFill, SeedOnTheBorderOrOffTheScreenChangesNothing) {
  struct Case {
    int x, y, paint, border;
  };
  // In the second case the seed already has the paint colour and the border is -1. The unchanged
  // raster shows that this stops the fill; otherwise it would run on over the screen.
  constexpr Case cases[] = {{10, 10, 2, 4}, {10, 10, 4, -1}, {-1, 5, 2, 4}, {640, 5, 2, 4}, {5, 350, 2, 4}};
  for (const Case& c : cases) {
    Display d;
    d.drawBox(10, 10, 20, 20, 4);
    const auto raster = d.raster();
    // Read after the box is drawn, so that the comparison covers the fill alone.
    const auto generation = d.generation();
    d.floodFill(c.x, c.y, c.paint, c.border);
    EXPECT_EQ(d.raster(), raster) << "seed (" << c.x << ", " << c.y << ")";
    EXPECT_EQ(d.generation(), generation);
    EXPECT_EQ(d.graphicsPosition(), (Point{c.x, c.y}));
  }
}

TEST(FloodFill, DoesNotLeakThroughDiagonalContact) {
  Display d;
  d.drawLine(0, 5, 5, 0, 4);
  d.floodFill(0, 0, 2, 4);
  for (int y = 0; y < 10; ++y) {
    for (int x = 0; x < 10; ++x) {
      // The line is the diagonal x + y = 5, whose pixels touch only at their corners. A fill that
      // also stepped diagonally would slip from (2, 2) to (3, 3).
      const int expected = x + y < 5 ? 2 : (x + y == 5 ? 4 : 0);
      EXPECT_EQ(d.pixel(x, y), expected) << "(" << x << ", " << y << ")";
    }
  }
}

TEST(FloodFill, PassesThroughPixelsAlreadyOfThePaintColour) {
  Display d;
  d.drawBox(0, 0, 10, 10, 4);
  d.drawLine(5, 1, 5, 9, 2);  // a wall of the paint colour across the inside
  d.plotPoint(3, 3, 7);
  // The seed is left of the wall, so columns 6 to 9 are reached only through pixels that already
  // have attribute 2. The speck of 7 is painted over, since only 4 is the border.
  d.floodFill(2, 5, 2, 4);
  EXPECT_TRUE(regionIs(d, 1, 1, 9, 9, 2));
  EXPECT_TRUE(regionIs(d, 11, 0, 20, 20, 0));
  EXPECT_TRUE(regionIs(d, 0, 11, 10, 20, 0));
}

TEST(FloodFill, FillsTheWholeScreenWhenNothingStopsIt) {
  Display d;
  d.setTextColour(12);
  d.floodFill(320, 175, kForeground, -1);
  EXPECT_TRUE(regionIs(d, 0, 0, 639, 349, 12));
}

TEST(FloodFill, FillsAroundObstaclesThroughWindingPaths) {
  // A comb of vertical walls with alternating gaps at the top and bottom.
  Display d;
  d.drawBox(0, 0, 40, 20, 1);
  for (int x = 4; x < 40; x += 4) {
    // The wall at x = 4 leaves a one-pixel gap at y = 19, the wall at x = 8 one at y = 1, and so
    // on, so the fill must run the length of each corridor to reach the next.
    const bool gapAtTop = (x / 4) % 2 == 0;
    d.drawLine(x, gapAtTop ? 2 : 1, x, gapAtTop ? 19 : 18, 1);
  }
  d.floodFill(2, 10, 6, 1);
  for (int x = 1; x < 40; ++x) {
    const int expected = x % 4 == 0 ? 1 : 6;
    // Rows 3 to 17 avoid the gaps at y = 1 and y = 19, where a wall column holds the paint colour.
    EXPECT_TRUE(regionIs(d, x, 3, x, 17, expected)) << "column " << x;
  }
  EXPECT_TRUE(regionIs(d, 41, 0, 60, 30, 0));
}

}  // namespace
}  // namespace brax
