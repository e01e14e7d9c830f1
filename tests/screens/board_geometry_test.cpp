/*
 * Fills the screen with a colour the board does not use, calls the drawing functions under test,
 * then looks at both sides of the result: the pixels that had to change, and the rest, which must
 * still show the fill. The fixture prepares that screen and holds the two shared checks. Drawing
 * one pixel too far therefore fails a test just as a missing pixel does.
 */
#include "screens/board_geometry.h"

#include <vector>

#include "platform/pc.h"
#include "screens/images.h"
#include "support/machine_fixture.h"
#include "support/screen_compare.h"

namespace brax::testing {
namespace {

// A die square's white box spans x..x+40 and y..y+30; its frame is one pixel outside.
constexpr int kRight = 40;
constexpr int kBottom = 30;
constexpr int kPaint = 6;  // a colour the board never uses, so every change shows

class BoardGeometryTest : public MachineTest {
 protected:
  void SetUp() override {
    MachineTest::SetUp();
    // Done before the fill, so that whatever this leaves on the screen is painted over.
    prerenderImages();
    fillBox(0, 0, kScreenWidth - 1, kScreenHeight - 1, kPaint);
  }
  const Display& screen() const { return pc().display; }

  /// Every pixel outside the box (x1, y1)-(x2, y2) still shows kPaint.
  ::testing::AssertionResult untouchedOutside(int x1, int y1, int x2, int y2) const {
    for (int y = 0; y < kScreenHeight; ++y) {
      for (int x = 0; x < kScreenWidth; ++x) {
        // Both corners belong to the box. If x1 is greater than x2 no pixel is inside, and the
        // whole screen must be untouched.
        const bool inside = x >= x1 && x <= x2 && y >= y1 && y <= y2;
        if (!inside && screen().pixel(x, y) != kPaint) {
          return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") changed to "
                                               << screen().pixel(x, y);
        }
      }
    }
    return ::testing::AssertionSuccess();
  }

  /// A white box at (x, y) inside a colour 8 frame.
  ::testing::AssertionResult framedBlank(int x, int y) const {
    // The white box first, then the frame's top, bottom, left and right lines. For (50, 55) the
    // box is 50..90 by 55..85 and the frame runs round it at x 49 and 91, y 54 and 86.
    for (auto part : {regionIs(screen(), x, y, x + kRight, y + kBottom, 15),
                      regionIs(screen(), x - 1, y - 1, x + kRight + 1, y - 1, 8),
                      regionIs(screen(), x - 1, y + kBottom + 1, x + kRight + 1, y + kBottom + 1, 8),
                      regionIs(screen(), x - 1, y - 1, x - 1, y + kBottom + 1, 8),
                      regionIs(screen(), x + kRight + 1, y - 1, x + kRight + 1, y + kBottom + 1, 8)}) {
      if (!part) return part;
    }
    return ::testing::AssertionSuccess();
  }
};

TEST_F(BoardGeometryTest, DieFaceReplacesItsRectangleOnly) {
  for (int value = 1; value <= 6; ++value) {
    // Painted anew for each value, or the previous face would hide what this one fails to draw.
    fillBox(0, 0, kScreenWidth - 1, kScreenHeight - 1, kPaint);
    drawDieFace(value, 200, 95);
    const Image& face = images.faceImage[value];
    ASSERT_EQ(face.width, 43);
    ASSERT_EQ(face.height, 33);
    for (int y = 0; y < face.height; ++y) {
      for (int x = 0; x < face.width; ++x) {
        ASSERT_EQ(screen().pixel(200 + x, 95 + y), face.at(x, y)) << "face " << value << " at (" << x << ", " << y << ")";
      }
    }
    // 43 by 33 pixels from (200, 95) end at x 200 + 42 = 242 and y 95 + 32 = 127.
    EXPECT_TRUE(untouchedOutside(200, 95, 242, 127)) << "face " << value;
  }
}

TEST_F(BoardGeometryTest, ValuesOutsideOneToSixDrawNothing) {
  for (int value : {0, 7, -1}) drawDieFace(value, 50, 55);
  EXPECT_TRUE(untouchedOutside(1, 1, 0, 0));
}

TEST_F(BoardGeometryTest, RollingSquareRepaintsTheWhiteBoxOnly) {
  blankRollingSquare(6);
  EXPECT_TRUE(regionIs(screen(), 50, 255, 90, 285, 15));
  // The frame at x 49 and 91, y 254 and 286 counts as outside here, so blanking one square must
  // leave it alone.
  EXPECT_TRUE(untouchedOutside(50, 255, 90, 285));
}

TEST_F(BoardGeometryTest, RollingColumnIsSixFramedBlankSquares) {
  blankRollingColumn();
  for (int i = 1; i <= 6; ++i) EXPECT_TRUE(framedBlank(50, rollingSquareY(i))) << "place " << i;
  EXPECT_TRUE(untouchedOutside(49, 54, 91, 286));
  // Between two frames the board shows through.
  EXPECT_TRUE(regionIs(screen(), 49, 87, 91, 93, kPaint));
}

TEST_F(BoardGeometryTest, KeptAreaIsSixFramedBlankSlots) {
  blankKeptArea();
  for (int n = 1; n <= 6; ++n) EXPECT_TRUE(framedBlank(keptSlotX(n), keptSlotY(n))) << "slot " << n;
  EXPECT_TRUE(untouchedOutside(199, 94, 291, 206));
  // The left frame ends at x 241 and the right one starts at 249, which leaves 242..248.
  EXPECT_TRUE(regionIs(screen(), 242, 94, 248, 206, kPaint)) << "the gap between the columns";
}

TEST_F(BoardGeometryTest, BlankingAfterAFaceReframesTheSquare) {
  // A face is drawn from the white box's corner, not the frame's, so it covers x 50..92 and y
  // 55..87, while blanking reaches only 91 and 86.
  drawDieFace(3, 50, 55);
  blankRollingColumn();
  EXPECT_TRUE(framedBlank(50, 55));
  // The face's own frame reached one pixel beyond the square's outline and stays.
  EXPECT_TRUE(regionIs(screen(), 92, 55, 92, 87, 8));
  EXPECT_TRUE(regionIs(screen(), 50, 87, 92, 87, 8));
}

TEST_F(BoardGeometryTest, MarkerStripIsClearedInTheBoardColour) {
  clearMarkerStrip();
  EXPECT_TRUE(regionIs(screen(), 5, 60, 40, 280, 3));
  EXPECT_TRUE(untouchedOutside(5, 60, 40, 280));
}

}  // namespace
}  // namespace brax::testing
