/*
 * Checks the board's coordinates as plain numbers, without drawing anything. Tables of expected
 * values pin down the kept slots, rolling places, markers, hit boxes and shadows. The last test
 * compares the pick bands with the marker positions instead, so the two cannot drift apart
 * unnoticed.
 */
#include "screens/board_layout.h"

#include <gtest/gtest.h>

#include "platform/display.h"

namespace brax::testing {
namespace {

struct SlotCase {
  int n;
  int column;
  int row;
};
// Slots 1..3 fill column 1 and 4..6 fill column 2. Numbers outside 1..6 still get a column, but
// row 0, which no real slot has.
constexpr SlotCase slotCases[] = {
    {0, 1, 0}, {1, 1, 1}, {2, 1, 2}, {3, 1, 3}, {4, 2, 1}, {5, 2, 2}, {6, 2, 3}, {7, 2, 0}, {8, 2, 0},
};

TEST(KeptSlotTest, SlotsFillColumnByColumn) {
  for (const SlotCase& c : slotCases) {
    EXPECT_EQ(keptSlotColumn(c.n), c.column) << "slot " << c.n;
    EXPECT_EQ(keptSlotRow(c.n), c.row) << "slot " << c.n;
  }
}

TEST(KeptSlotTest, SlotCornersOnTheBoard) {
  const Point corners[] = {{200, 95}, {200, 135}, {200, 175}, {250, 95}, {250, 135}, {250, 175}};
  for (int n = 1; n <= 6; ++n) {
    // The inner parentheses keep the comma in the braces from splitting the macro's arguments.
    // Slot 5 is column 2, row 2, so its corner is (250, 135).
    EXPECT_EQ((Point{keptSlotX(n), keptSlotY(n)}), corners[n - 1]) << "slot " << n;
  }
}

TEST(RollingPlaceTest, PlacesAndMarkersStepFortyPixelsDown) {
  for (int i = 1; i <= 6; ++i) {
    EXPECT_EQ(rollingSquareY(i), 15 + 40 * i);
    EXPECT_EQ(markerY(i), 20 + 40 * i);
  }
  EXPECT_EQ(kRollingSquareX, 50);
  EXPECT_EQ(kMarkerX, 5);
}

struct InsideCase {
  int x, y;
  bool inside;
};
// The first four points lie on one edge each and must miss; the last four are the corners one
// pixel further in and must hit.
constexpr InsideCase rollCases[] = {
    {99, 28, false}, {145, 28, false}, {120, 20, false}, {120, 37, false},
    {100, 21, true}, {144, 36, true},  {100, 36, true},  {144, 21, true},
};

TEST(HitBoxTest, BoundsAreOutside) {
  for (const InsideCase& c : rollCases) {
    EXPECT_EQ(strictlyInside(kRollButton, c.x, c.y), c.inside) << "(" << c.x << ", " << c.y << ")";
  }
}

TEST(BoardBoxTest, SquaresShadowsAndOutlinesLieWhereTheBoardDrawsThem) {
  struct BoxCase {
    const char* what;
    Box box, expected;
  };
  // An outline grows the box by one pixel on each side. Both shadows lie 5 pixels lower, but a
  // rolling one is shifted 8 to the left (50 to 42) and a kept one only 7 (250 to 243).
  const BoxCase cases[] = {
      {"rolling square 1", rollingSquare(1), {50, 55, 90, 85}},
      {"rolling square 6", rollingSquare(6), {50, 255, 90, 285}},
      {"its outline", outlineOf(rollingSquare(6)), {49, 254, 91, 286}},
      {"its shadow", rollingShadow(6), {42, 260, 82, 290}},
      {"kept square column 2, row 3", keptSquare(2, 3), {250, 175, 290, 205}},
      {"its shadow", keptShadow(2, 3), {243, 180, 283, 210}},
      {"the dialog's shadow", kDialogShadow, {101, 249, 318, 330}},
  };
  for (const BoxCase& c : cases) EXPECT_EQ(c.box, c.expected) << c.what;
}

TEST(BoardBoxTest, PickBandsLieAcrossTheMarkerStripBesideTheirMarkers) {
  for (int place = 1; place <= kDicePlaces; ++place) {
    const Box& band = kPickBands[static_cast<std::size_t>(place - 1)];
    EXPECT_EQ(band.x1, kMarkerStrip.x1) << "place " << place;
    EXPECT_EQ(band.x2, kMarkerStrip.x2) << "place " << place;
    // Strictly inside the band means the rows y1 + 1 .. y2 - 1, all beside the marker.
    EXPECT_GE(band.y1 + 1, markerY(place)) << "place " << place;
    // For place 1 the marker's y is 60, so the rows that hit must stay within 60..80.
    EXPECT_LE(band.y2 - 1, markerY(place) + 20) << "place " << place;
  }
}

}  // namespace
}  // namespace brax::testing
