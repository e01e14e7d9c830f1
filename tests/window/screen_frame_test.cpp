#include "platform/sdl/screen_frame.h"

#include <gtest/gtest.h>

namespace brax {
namespace {

std::uint32_t rgbOf(int displayColour) {
  const Rgb c = egaColour(displayColour);
  return (std::uint32_t{c.r} << 16) | (std::uint32_t{c.g} << 8) | c.b;
}

std::uint32_t at(const ScreenFrame& frame, int x, int y) { return frame.colourAt(x, y); }

void driverCall(MouseDriver& mouse, std::uint16_t function) {
  MouseRegisters in;
  in.ax = function;
  mouse.call(in);
}

class ScreenFrameTest : public ::testing::Test {
 protected:
  Display display;
  MouseDriver mouse;
  ScreenFrame frame;
};

TEST_F(ScreenFrameTest, AFrameIsMadeOnlyWhenWhatIsShownChanged) {
  EXPECT_TRUE(frame.update(display, mouse));  // the first frame
  EXPECT_FALSE(frame.update(display, mouse));
  display.plotPoint(10, 20, 12);
  EXPECT_TRUE(frame.update(display, mouse));
  EXPECT_EQ(at(frame, 10, 20), rgbOf(60));  // attribute 12 shows display colour 60 by default
  display.plotPoint(10, 20, 12);  // the same pixel again: nothing new to show
  EXPECT_FALSE(frame.update(display, mouse));
}

TEST_F(ScreenFrameTest, APaletteChangeRecoloursThePixelsAlreadyThere) {
  display.fillBox(0, 0, 639, 349, 1);
  ASSERT_TRUE(frame.update(display, mouse));
  EXPECT_EQ(at(frame, 639, 349), rgbOf(1));
  EXPECT_TRUE(frame.attributesChanged());
  display.setPaletteEntry(1, 36);
  ASSERT_TRUE(frame.update(display, mouse));
  EXPECT_FALSE(frame.attributesChanged()) << "only the colours changed";
  EXPECT_EQ(at(frame, 0, 0), rgbOf(36));
  EXPECT_EQ(at(frame, 639, 349), rgbOf(36));
}

TEST_F(ScreenFrameTest, ThePointerIsDrawnOnlyWhileTheDriverShowsIt) {
  display.fillBox(0, 0, 639, 349, 4);
  ASSERT_TRUE(frame.update(display, mouse));
  EXPECT_EQ(at(frame, 321, 177), rgbOf(4));  // hidden after start-up: counter -1

  driverCall(mouse, 1);  // show
  ASSERT_TRUE(frame.update(display, mouse));
  EXPECT_EQ(at(frame, 320, 175), rgbOf(0));   // the hot spot is on the outline
  EXPECT_EQ(at(frame, 321, 177), rgbOf(63));  // the body is attribute 15
  EXPECT_EQ(at(frame, 335, 175), rgbOf(4));   // the rest of the 16x16 cell is left as it was

  mouse.moved(639, 349);
  ASSERT_TRUE(frame.update(display, mouse));
  EXPECT_EQ(at(frame, 321, 177), rgbOf(4));
  EXPECT_EQ(at(frame, 639, 349), rgbOf(0));  // clipped at the corner: only the hot spot shows

  display.setPaletteEntry(15, 36);  // the pointer takes the palette's colours too
  mouse.moved(100, 100);
  ASSERT_TRUE(frame.update(display, mouse));
  EXPECT_EQ(at(frame, 101, 102), rgbOf(36));

  driverCall(mouse, 2);  // hide
  ASSERT_TRUE(frame.update(display, mouse));
  EXPECT_EQ(at(frame, 101, 102), rgbOf(4));
}

TEST_F(ScreenFrameTest, NoPointerWithoutAMouse) {
  mouse.setPresent(false);
  driverCall(mouse, 1);
  ASSERT_TRUE(frame.update(display, mouse));
  EXPECT_EQ(at(frame, 321, 177), rgbOf(0));
  EXPECT_EQ(at(frame, 320, 175), rgbOf(0));
  display.fillBox(320, 175, 330, 190, 2);
  ASSERT_TRUE(frame.update(display, mouse));
  EXPECT_EQ(at(frame, 321, 177), rgbOf(2));
}

}  // namespace
}  // namespace brax
