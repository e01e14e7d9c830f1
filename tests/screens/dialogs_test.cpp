/*
 * Runs the play-again and quit dialogs against an emulated machine whose mouse and keyboard input
 * comes from a poll script. Two helpers install the script, call the dialog and turn its return
 * value or exception into one Outcome, so both dialogs can share tables of cases. A script that
 * runs out before an answer ends the run with StillWaiting, and the screen can then be examined as
 * the dialog left it. What must be seen while a dialog is up is checked in callbacks placed
 * between the scripted inputs.
 */
#include "screens/dialogs.h"

#include <string>

#include "game/state.h"
#include "screens/images.h"
#include "support/machine_fixture.h"
#include "support/poll_script.h"
#include "support/screen_compare.h"

namespace brax::testing {
namespace {

enum class Outcome { yes, no, waiting };

// Lets a failed comparison print the answer in words.
std::ostream& operator<<(std::ostream& out, Outcome outcome) {
  return out << (outcome == Outcome::yes ? "yes" : outcome == Outcome::no ? "no" : "still waiting");
}

Image solidImage(int width, int height, int attribute) {
  return Image{width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width * height),
                                                        static_cast<std::uint8_t>(attribute))};
}

// The dialogs drawn over a board of colour 5 (not the board's 3, so that the
// removal of the QUIT dialog shows), with plain YES and NO button images.
class DialogsTest : public MachineTest {
 protected:
  // The three colours differ from each other and from the 0, 1, 3 and 8 that the dialogs draw
  // with, so a region check can tell what was painted last.
  static constexpr int kBoard = 5, kYesColour = 2, kNoColour = 4;

  void SetUp() override {
    MachineTest::SetUp();
    // The images are global, so the test keeps a copy and TearDown puts it back; otherwise the
    // plain buttons would stay in place for later tests.
    saved_ = images;
    // Drawn with its corner at (120, 290), a 66 by 16 image ends at (185, 305), so its right part
    // lies beyond the hit rectangle, which stops short of x 180.
    images.yesImage = solidImage(66, 16, kYesColour);
    images.noImage = solidImage(66, 16, kNoColour);
    fillBox(0, 0, 639, 349, kBoard);
    setTextColour(8);
    game.playerCount = 2;
    // Names are stored as eight characters padded with blanks.
    game.players[1].name = "ANN     ";
    game.players[2].name = "BOB     ";
  }
  void TearDown() override {
    images = saved_;
    MachineTest::TearDown();
  }

  Outcome playAgainWith(PollScript script) {
    script.install(host);
    try {
      return askPlayAgain() ? Outcome::yes : Outcome::no;
    } catch (const StillWaiting&) {
      return Outcome::waiting;
    }
  }
  // Yes shows the closing screen, which a further key ends.
  Outcome quitWith(PollScript script) {
    // The added key must not be an answer itself: a dialog that is still waiting may read it and
    // has to ignore it. After No the call has already returned.
    script.keyWhenRead("x").install(host);
    try {
      confirmQuit();
      // A plain return means No, since Yes leaves by ProgramEnded.
      return Outcome::no;
    } catch (const ProgramEnded&) {
      return Outcome::yes;
    } catch (const StillWaiting&) {
      return Outcome::waiting;
    }
  }

  const Display& display() { return pc().display; }

 private:
  StoredImages saved_;
};

struct ClickCase {
  int x, y, button;
  Outcome outcome;
};

// Hit rectangles are strict: YES 120 < x < 180, NO 253 < x < 305, both 290 < y < 305.
constexpr ClickCase kClickCases[] = {
    {120, 297, kLeftButton, Outcome::waiting},
    {180, 297, kLeftButton, Outcome::waiting},
    {150, 290, kLeftButton, Outcome::waiting},
    {150, 305, kLeftButton, Outcome::waiting},
    {121, 291, kLeftButton, Outcome::yes},
    {179, 304, kLeftButton, Outcome::yes},
    {253, 297, kLeftButton, Outcome::waiting},
    {254, 291, kLeftButton, Outcome::no},
    {304, 304, kLeftButton, Outcome::no},
    {305, 297, kLeftButton, Outcome::waiting},
    {310, 297, kLeftButton, Outcome::waiting},  // on the NO image, but past its narrow hit rectangle
    {200, 297, kLeftButton, Outcome::waiting},  // between the buttons
    {150, 297, kRightButton, Outcome::yes},
    {280, 297, kRightButton, Outcome::no},
    {150, 297, kMiddleButton, Outcome::yes},
};

// Both dialogs must give the same outcome for a click, whichever button is used. The cases sit on
// both sides of a limit: x 120 is ignored and x 121 answers Yes.
TEST_F(DialogsTest, AButtonDownAnswersOnlyInsideTheStrictHitRectangles) {
  for (const ClickCase& c : kClickCases) {
    SCOPED_TRACE(::testing::Message() << "click at (" << c.x << ", " << c.y << ") button " << c.button);
    pc().reset();
    EXPECT_EQ(playAgainWith(PollScript().press(c.x, c.y, c.button)), c.outcome);
    EXPECT_EQ(quitWith(PollScript().press(c.x, c.y, c.button)), c.outcome);
  }
}

struct KeyCase {
  // A string, because an extended key consists of two characters.
  std::string key;
  Outcome playAgain;
  Outcome quit;
};

TEST_F(DialogsTest, KeysAnswerInEitherCaseAndEscAnswersNoOnlyWhenQuitting) {
  const KeyCase cases[] = {
      {"Y", Outcome::yes, Outcome::yes},          {"y", Outcome::yes, Outcome::yes},
      {"N", Outcome::no, Outcome::no},            {"n", Outcome::no, Outcome::no},
      {"\x1b", Outcome::waiting, Outcome::no},    {"q", Outcome::waiting, Outcome::waiting},
      {"\r", Outcome::waiting, Outcome::waiting}, {extendedKey(scan::kUp), Outcome::waiting, Outcome::waiting},
  };
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << "key code " << int(static_cast<unsigned char>(c.key[0])));
    pc().reset();
    EXPECT_EQ(playAgainWith(PollScript().key(c.key)), c.playAgain);
    EXPECT_EQ(quitWith(PollScript().key(c.key)), c.quit);
  }
}

TEST_F(DialogsTest, AnIgnoredKeyOrClickLeavesTheDialogWaitingForALaterAnswer) {
  // Neither Esc nor the click at x 310 answers here, and after the release and 20 idle polls the
  // dialog must still accept the y.
  EXPECT_EQ(playAgainWith(PollScript().key("\x1b").press(310, 297).release().idle(20).key("y")), Outcome::yes);
}

TEST_F(DialogsTest, TheKeyDecidesWhileThePointerRestsOnTheOtherButton) {
  // (150, 297) lies inside YES and (280, 297) inside NO, so a pointer that merely rests there must
  // not count as an answer.
  EXPECT_EQ(playAgainWith(PollScript().move(150, 297).key("N")), Outcome::no);
  EXPECT_EQ(playAgainWith(PollScript().move(280, 297).key("Y")), Outcome::yes);
  EXPECT_EQ(quitWith(PollScript().move(150, 297).key("n")), Outcome::no);
}

TEST_F(DialogsTest, WithoutAMouseOnlyKeysAnswer) {
  pc().mouse.setPresent(false);
  // The same press answers Yes when a mouse is present.
  EXPECT_EQ(playAgainWith(PollScript().press(150, 297)), Outcome::waiting);
  EXPECT_EQ(playAgainWith(PollScript().press(150, 297).key("y")), Outcome::yes);
}

TEST_F(DialogsTest, ThePointerIsShownAndHeldInsideTheOutlineWhileADialogWaits) {
  // The starting values match none of the expected ones, so a callback that never ran makes the
  // test fail.
  struct Seen { int x = -1, y = -1, visibility = -2; };
  Seen topLeft, bottomRight;
  auto look = [](Seen& seen) {
    return [&seen](Pc& machine) { seen = {machine.mouse.x(), machine.mouse.y(), machine.mouse.visibility()}; };
  };
  // Hides add up in the mouse's visibility counter, so after two of them a single show would not
  // bring it back to the 0 expected below.
  mouseHide();
  mouseHide();
  // The moves aim at the corners of the screen, and the pointer must stop at the corners of the
  // outline, (111, 239) and (328, 320).
  EXPECT_EQ(playAgainWith(PollScript().move(0, 0).then(look(topLeft)).move(639, 349).then(look(bottomRight)).key("n")),
            Outcome::no);
  EXPECT_EQ(topLeft.x, 111);
  EXPECT_EQ(topLeft.y, 239);
  EXPECT_EQ(bottomRight.x, 328);
  EXPECT_EQ(bottomRight.y, 320);
  EXPECT_EQ(topLeft.visibility, 0);
}

TEST_F(DialogsTest, DrawsTheShadowThenTheOutlineAndClearsTheInside) {
  // Text row 35 covers y 272 to 279, between the question and the buttons. The dialog writes
  // nothing there, so only clearing the inside can remove these letters.
  setTextPosition(35, 20);
  writeText("OLD", false);
  ASSERT_EQ(playAgainWith(PollScript()), Outcome::waiting);
  // The shadow is the outline's box moved 10 pixels left and 10 down: 111 to 328 becomes 101 to
  // 318, and 239 to 320 becomes 249 to 330.
  EXPECT_TRUE(regionIs(display(), 101, 321, 318, 330, 8));  // shadow below the outline
  EXPECT_TRUE(regionIs(display(), 101, 249, 110, 330, 8));  // shadow left of it
  // These two corners belong to neither box, so the board must still show there.
  EXPECT_TRUE(regionIs(display(), 319, 321, 328, 330, kBoard));
  EXPECT_TRUE(regionIs(display(), 101, 239, 110, 248, kBoard));
  EXPECT_TRUE(regionIs(display(), 111, 239, 328, 239, 8));
  EXPECT_TRUE(regionIs(display(), 111, 320, 328, 320, 8));
  EXPECT_TRUE(regionIs(display(), 111, 239, 111, 320, 8));
  EXPECT_TRUE(regionIs(display(), 328, 239, 328, 320, 8));
  EXPECT_TRUE(regionIs(display(), 112, 240, 327, 247, 0));  // row 31, blank
  EXPECT_TRUE(regionIs(display(), 112, 272, 327, 279, 0));  // row 35, where OLD stood
  EXPECT_TRUE(regionIs(display(), 112, 306, 327, 319, 0));  // below the buttons
  EXPECT_TRUE(regionIs(display(), 120, 290, 185, 305, kYesColour));
  EXPECT_TRUE(regionIs(display(), 253, 290, 318, 305, kNoColour));
  EXPECT_TRUE(regionIs(display(), 329, 239, 340, 320, kBoard));
}

TEST_F(DialogsTest, TheQuitDialogAsksInColourOne) {
  // The text is checked while the dialog waits, because answering No wipes it from the screen.
  ASSERT_EQ(quitWith(PollScript().then([this](Pc&) {
    EXPECT_EQ(textAt(display(), 32, 26, 4), "QUIT");
    EXPECT_EQ(textAt(display(), 34, 22, 13), "ARE YOU SURE?");
    EXPECT_EQ(display().textCell(32, 26).attribute, 1);
    // The question's last cell: 13 characters from column 22 end at column 34.
    EXPECT_EQ(display().textCell(34, 34).attribute, 1);
    EXPECT_TRUE(regionIs(display(), 112, 240, 327, 247, 0));
  }).key("n")), Outcome::no);
}

TEST_F(DialogsTest, NoToQuittingRemovesTheDialogInTheBoardColourAndFreesThePointer) {
  mouseHide();
  ASSERT_EQ(quitWith(PollScript().key("n")), Outcome::no);
  // The box around outline and shadow together is filled, including the two corners that neither
  // had covered. The three pixels checked next lie just outside it and keep the board's colour.
  EXPECT_TRUE(regionIs(display(), 101, 239, 328, 330, 3));
  EXPECT_EQ(display().pixel(100, 239), kBoard);
  EXPECT_EQ(display().pixel(329, 330), kBoard);
  EXPECT_EQ(display().pixel(101, 331), kBoard);
  // The foreground is 8 as before, although the question was written in colour 1.
  EXPECT_EQ(display().foreground(), 8);
  EXPECT_EQ(pc().mouse.visibility(), 0);
  EXPECT_EQ(pc().mouse.limits(), MouseLimits{});
}

TEST_F(DialogsTest, YesToPlayingAgainHidesAndFreesThePointerAndLeavesTheDialogShown) {
  ASSERT_EQ(playAgainWith(PollScript().press(150, 297)), Outcome::yes);
  // Unlike No to quitting, which leaves the pointer visible at 0, this answer leaves it hidden.
  EXPECT_EQ(pc().mouse.visibility(), -1);
  EXPECT_EQ(pc().mouse.limits(), MouseLimits{});
  EXPECT_TRUE(regionIs(display(), 101, 321, 318, 330, 8));
  EXPECT_EQ(textAt(display(), 34, 23, 11), "Play again?");
}

TEST_F(DialogsTest, TheWinnerMessageIsCentredWithHalvesRoundedToEven) {
  const std::string letters = "ABCDEFGH";
  // The message is 15 characters longer than the name and starts at 28 minus half its length. Two
  // letters make 17 characters, and 19.5 goes up to 20; four make 19, and 18.5 goes down to 18.
  // Entry 0 only fills the place of a length that isn't tested.
  constexpr int kColumnByLength[] = {0, 20, 20, 19, 18, 18, 18, 17, 16};
  for (int length = 1; length <= 8; ++length) {
    SCOPED_TRACE(::testing::Message() << "name of " << length << " letters");
    const std::string name = letters.substr(0, static_cast<std::size_t>(length));
    // The padding must not count towards the length, or the column would be the same for all eight
    // names.
    game.players[1].name = name + std::string(static_cast<std::size_t>(8 - length), ' ');
    ASSERT_EQ(playAgainWith(PollScript().key("y")), Outcome::yes);
    const std::string message = name + " is victorious!";
    const int column = kColumnByLength[length];
    EXPECT_EQ(textAt(display(), 32, column, static_cast<int>(message.size())), message);
    EXPECT_EQ(display().textCell(32, column - 1).character, ' ');
    EXPECT_EQ(display().textCell(32, column).attribute, 1);
  }
}

}  // namespace
}  // namespace brax::testing
