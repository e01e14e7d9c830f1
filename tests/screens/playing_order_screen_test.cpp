/*
 * Checks what the throw and order screens leave on the display: text cells with their attributes,
 * and the pixel regions of the dice. The fixture puts two padded names into the shared game state;
 * each test then calls the screen functions in playing order and compares the display after the
 * steps. A thrown die is expected as a region of one colour equal to its number, so the colour
 * alone tells which face was drawn.
 */
#include "screens/playing_order_screen.h"

#include <string>

#include "game/state.h"
#include "support/machine_fixture.h"
#include "support/plain_faces.h"
#include "support/poll_script.h"
#include "support/screen_compare.h"

namespace brax::testing {
namespace {

class PlayingOrderScreenTest : public MachineTest {
 protected:
  void SetUp() override {
    MachineTest::SetUp();
    game.playerCount = 2;
    game.players[1].name = "ANN     ";
    game.players[2].name = "BOB     ";
  }
  const Display& display() { return pc().display; }

 private:
  PlainFaces faces_;
};

TEST_F(PlayingOrderScreenTest, ThrowScreenShowsTheHeadingAndEachDieBlankInAGreyFrame) {
  mouseShow();
  showThrowScreen();
  EXPECT_EQ(textAt(display(), 3, 20, 43), "PRESS ANY KEY OR MOUSE BUTTON FOR YOUR ROLL");
  EXPECT_EQ(display().textCell(3, 20).attribute, 5);
  EXPECT_EQ(display().palette()[0], 6);
  EXPECT_EQ(pc().mouse.visibility(), -1);
  showPlayerDie(2);
  EXPECT_EQ(textAt(display(), 15, 30, 8), "BOB     ");
  EXPECT_EQ(display().textCell(15, 30).attribute, 8);
  EXPECT_TRUE(regionIs(display(), 300, 100, 340, 130, 15));
  EXPECT_TRUE(regionIs(display(), 299, 99, 341, 99, 7));
  EXPECT_TRUE(regionIs(display(), 299, 131, 341, 131, 7));
  EXPECT_TRUE(regionIs(display(), 299, 99, 299, 131, 7));
  EXPECT_TRUE(regionIs(display(), 341, 99, 341, 131, 7));
  EXPECT_EQ(display().textCell(10, 30).character, ' ');  // only the record asked for is drawn
  // The face fills 300..342 by 100..132, two pixels past the blank's 340 and 130, so it also
  // paints over the frame's right and bottom lines at 341 and 131.
  showThrow(2, 4);
  EXPECT_TRUE(regionIs(display(), 300, 100, 342, 132, 4));
}

TEST_F(PlayingOrderScreenTest, OrderScreenShowsEveryRecordWithItsThrowUnderTheNewHeading) {
  // The order screen takes each throw from the score field: 6 and 1 come back below as colours 6
  // and 1.
  game.players[1].score = 6;
  game.players[2].score = 1;
  showThrowScreen();
  showContinuePrompt();
  EXPECT_EQ(textAt(display(), 40, 21, 41), "PRESS ANY KEY OR MOUSE BUTTON TO CONTINUE");
  EXPECT_EQ(display().textCell(40, 21).attribute, 5);
  showOrderScreen();
  EXPECT_EQ(textAt(display(), 3, 20, 43), "THIS IS THE ORDER IN WHICH YOU WILL ROLL   ");
  EXPECT_EQ(display().textCell(3, 20).attribute, 5);
  EXPECT_EQ(textAt(display(), 40, 21, 5), "     ");  // the continue line went with the clear
  EXPECT_EQ(textAt(display(), 10, 30, 8), "ANN     ");
  EXPECT_EQ(textAt(display(), 15, 30, 8), "BOB     ");
  EXPECT_EQ(display().textCell(15, 30).attribute, 8);
  EXPECT_TRUE(regionIs(display(), 300, 60, 342, 92, 6));
  EXPECT_TRUE(regionIs(display(), 300, 100, 342, 132, 1));
  EXPECT_TRUE(regionIs(display(), 299, 99, 341, 99, 7));  // the blank's frame under the face
}

}  // namespace
}  // namespace brax::testing
