/*
 * Runs the closing screen to its end and then reads what it left on the display and in the
 * keyboard buffer. The function under test does not return here: it leaves by throwing
 * ProgramEnded once it has a key, or StillWaiting when the test supplies none. Keys come either
 * from a PollScript installed on the host or from the keyboard buffer, and both must be in place
 * before the call.
 */
#include "screens/closing_screen.h"

#include <string>

#include "support/machine_fixture.h"
#include "support/poll_script.h"
#include "support/screen_compare.h"
#include "screens/screen_texts.h"

namespace brax::testing {
namespace {

class ClosingScreenTest : public MachineTest {
 protected:
  const Display& display() { return pc().display; }

  // Shows the closing screen and answers it with one key.
  void showAndAnswer() {
    // Installed first, because the call below does not come back until it has a key. Catching
    // ProgramEnded here lets the tests go on to inspect the finished screen.
    PollScript().key("x").install(host);
    EXPECT_THROW(closingScreen(), ProgramEnded);
  }
};

TEST_F(ClosingScreenTest, LeavesTheScreenInTheTextModeWithTwentyFiveRowsAndTheCursorOnRow21) {
  // Starts from a filled picture rather than a blank screen, so the switch to text mode has
  // something to replace.
  fillBox(0, 0, 639, 349, 4);
  showAndAnswer();
  EXPECT_EQ(display().screenMode(), ScreenMode::text);
  EXPECT_EQ(display().textRows(), 25);
  EXPECT_EQ(display().cursorRow(), 21);
  EXPECT_EQ(display().cursorColumn(), 1);
}

TEST_F(ClosingScreenTest, FrameHas59DoubleLinesBetweenItsCornersAndSidesInColumns10And70) {
  showAndAnswer();
  struct Corner { int row, column, character; };
  constexpr Corner corners[] = {{1, 10, 201}, {1, 70, 187}, {15, 10, 200}, {15, 70, 188}};
  for (const Corner& corner : corners) {
    const TextCell& cell = display().textCell(corner.row, corner.column);
    EXPECT_EQ(cell.character, corner.character) << "row " << corner.row << ", column " << corner.column;
    EXPECT_EQ(cell.attribute, 10);
  }
  for (int row : {1, 15}) {
    // Columns 11..69 are the 59 places between the corners at 10 and 70. The cells at 9 and 71
    // must be blank, so the line may not run past its corners.
    EXPECT_EQ(textAt(display(), row, 11, 59), std::string(59, static_cast<char>(205))) << "row " << row;
    EXPECT_EQ(display().textCell(row, 11).attribute, 10);
    EXPECT_EQ(display().textCell(row, 69).attribute, 10);
    EXPECT_EQ(display().textCell(row, 9).character, ' ');
    EXPECT_EQ(display().textCell(row, 71).character, ' ');
  }
  for (int row = 2; row <= 14; ++row) {
    for (int column : {10, 70}) {
      EXPECT_EQ(display().textCell(row, column).character, 186) << "row " << row << ", column " << column;
      EXPECT_EQ(display().textCell(row, column).attribute, 10);
    }
  }
  // The row below the lower left corner, where a side drawn one row too long would show.
  EXPECT_EQ(display().textCell(16, 10).character, ' ');
}

TEST_F(ClosingScreenTest, WritesEveryTextAtItsPlaceInItsColour) {
  showAndAnswer();
  struct Line { int row, column, colour; std::string text; };
  const Line lines[] = {
      {2, 28, 15, "THANKS FOR PLAYING BRAX!"},
      {5, 17, 3, "If there is a problem with this program please"},
      {6, 22, 3, "feel free to write to the author at:"},
      {7, 34, 3, std::string(kContactName.text)},
      {8, 34, 3, std::string(kContactStreet.text)},
      {9, 32, 3, std::string(kContactTown.text)},
      {11, 21, 9, "If you enjoyed this program a donation"},
      {12, 23, 9, "would be apreciated, but you are by"},
      {13, 26, 9, "no means oblidged to do so."},
      {20, 27, 8, "press any key to continue"},
  };
  for (const Line& line : lines) {
    // The blanks on both sides prove that nothing longer was written. The first text has 24
    // characters from column 28, so it ends at 51, and columns 27 and 52 must be spaces.
    const int length = static_cast<int>(line.text.size());
    EXPECT_EQ(textAt(display(), line.row, line.column, length), line.text) << "row " << line.row;
    EXPECT_EQ(display().textCell(line.row, line.column).attribute, line.colour) << line.text;
    EXPECT_EQ(display().textCell(line.row, line.column + length - 1).attribute, line.colour) << line.text;
    EXPECT_EQ(display().textCell(line.row, line.column - 1).character, ' ') << line.text;
    EXPECT_EQ(display().textCell(line.row, line.column + length).character, ' ') << line.text;
  }
}

TEST_F(ClosingScreenTest, LooksLikeTheReference) {
  showAndAnswer();
  EXPECT_TRUE(matchesGolden(display(), "closing"));
}

TEST_F(ClosingScreenTest, WaitsForAKeyAndUsesItUp) {
  PollScript().idle(50).key("a").install(host);
  EXPECT_THROW(closingScreen(), ProgramEnded);
  // An empty buffer shows that the key was read, not merely noticed.
  EXPECT_TRUE(pc().keyboard.empty());
}

TEST_F(ClosingScreenTest, DoesNotEndWithoutAKey) {
  pc().mouse.pressed(kLeftButton);  // the mouse is not looked at
  // With no key in the script the wait can only end by StillWaiting; ProgramEnded would mean that
  // the button press had counted as an answer.
  PollScript().install(host);
  EXPECT_THROW(closingScreen(), StillWaiting);
}

TEST_F(ClosingScreenTest, AKeyTypedBeforeItEndsItAtOnceAndLeavesLaterKeys) {
  // No script is needed, since the buffer already holds a key when the screen starts to wait.
  // Escape is taken like any other key, and finding "b" next proves that exactly one was used.
  pc().keyboard.push("\x1b");
  pc().keyboard.push("b");
  EXPECT_THROW(closingScreen(), ProgramEnded);
  EXPECT_EQ(pc().keyboard.read(), "b");
}

}  // namespace
}  // namespace brax::testing
