#include "screens/board.h"

#include <string>

#include "game/state.h"
#include "support/machine_fixture.h"
#include "support/screen_compare.h"

namespace brax::testing {
namespace {

// Inside the panel's inner strokes: the left side's at x 357..358 and the
// right side's at x 634..635, the top edge's at y 4, the bottom edge's at y 274.
constexpr int kPanelInnerLeft = 359, kPanelInnerRight = 633, kPanelInnerTop = 5, kPanelInnerBottom = 273;

/// The text rows of player lines 1..6.
constexpr int playerRow(int j) { return 5 * j + 2; }

std::string cellsAt(int row, int column, int count) {
  std::string text;
  for (int c = column; c < column + count; ++c) text += static_cast<char>(pc().display.textCell(row, c).character);
  return text;
}

// The board as a game starts it: the playing order has left the screen
// cleared, the pointer hidden twice and every score at 0.
class BoardTest : public MachineTest {
 protected:
  void SetUp() override {
    MachineTest::SetUp();
    mouseReset();
    mouseShow();
    mouseHide();  // the title
    mouseHide();  // the playing order
    game.playerCount = 2;
    game.players[1].name = "ANNA    ";
    game.players[2].name = "BERTRAND";
    drawBoard();
  }
  const Display& screen() const { return pc().display; }
};

TEST_F(BoardTest, TwoPlayersLookLikeTheReference) { EXPECT_TRUE(matchesGolden(screen(), "board_two_players")); }

TEST_F(BoardTest, PaletteEntryZeroShowsPaleBlueAndTheRestAreDefaults) {
  std::array<std::uint8_t, 16> expected = kDefaultPalette;
  expected[0] = 15;
  EXPECT_EQ(screen().palette(), expected);
  EXPECT_EQ(screen().foreground(), 8);
}

TEST_F(BoardTest, OnlyRowsSevenAndTwelveCarryANameAndAScore) {
  EXPECT_EQ(cellsAt(playerRow(1), 52, 8), "ANNA    ");
  EXPECT_EQ(cellsAt(playerRow(2), 52, 8), "BERTRAND");
  for (int j = 3; j <= 6; ++j) {
    // Right of the red line, the whole text row is left blank.
    EXPECT_TRUE(regionIs(screen(), 401, 8 * (playerRow(j) - 1), kPanelInnerRight, 8 * playerRow(j) - 1, 0))
        << "player row " << playerRow(j);
  }
}

TEST_F(BoardTest, EveryScoreReadsSpaceZeroSpaceFromColumnSixtyTwo) {
  for (int j = 1; j <= 2; ++j) {
    EXPECT_EQ(cellsAt(playerRow(j), 60, 7), "   0   ") << "player " << j;
    EXPECT_EQ(screen().textCell(playerRow(j), 63).attribute, 8);
  }
}

TEST_F(BoardTest, AllSixRuledLinesAreBlueAndJoinTheFrame) {
  for (int k = 1; k <= 6; ++k) {
    const int row = 5 * k + 4;
    EXPECT_EQ(cellsAt(row, 45, 36), "\xC7" + std::string(34, '\xC4') + "\xB6") << "row " << row;
    for (int c = 46; c <= 79; ++c) ASSERT_EQ(screen().textCell(row, c).attribute, 1) << "row " << row;
  }
}

TEST_F(BoardTest, BackgroundFillStaysOutOfTheScorePanel) {
  for (int y = kPanelInnerTop; y <= kPanelInnerBottom; ++y) {
    for (int x = kPanelInnerLeft; x <= kPanelInnerRight; ++x) {
      ASSERT_NE(screen().pixel(x, y), 3) << "the cyan reached (" << x << ", " << y << ")";
    }
  }
  // Blank stretches of the panel keep attribute 0: above the first player
  // line, and between the dots and the red line above the first rule.
  EXPECT_TRUE(regionIs(screen(), 401, 16, kPanelInnerRight, 47, 0));
  EXPECT_TRUE(regionIs(screen(), 382, kPanelInnerTop, 399, 63, 0));
}

TEST_F(BoardTest, RedLineRunsBetweenTheInnerStrokesOfTheTopAndBottomEdges) {
  EXPECT_TRUE(regionIs(screen(), 400, 5, 400, 273, 4));
  EXPECT_EQ(screen().pixel(400, 4), 8);
  EXPECT_EQ(screen().pixel(400, 274), 8);
}

struct ButtonCase {
  const char* label;
  int x1, y1, x2, y2;  // frame
  int row, column;     // text
  int shadowTop;
};

constexpr ButtonCase kButtonCases[] = {
    {"ROLL", 99, 20, 145, 37, 4, 14, 24},
    {"ACCEPT", 195, 20, 260, 37, 4, 26, 25},
    {"QUIT", 468, 300, 514, 317, 39, 60, 305},
};

class BoardButtonTest : public BoardTest, public ::testing::WithParamInterface<ButtonCase> {};

TEST_P(BoardButtonTest, InsideKeepsAttributeZeroAroundItsDarkLabel) {
  const ButtonCase& b = GetParam();
  EXPECT_EQ(cellsAt(b.row, b.column, static_cast<int>(std::string(b.label).size())), b.label);
  const int textLeft = 8 * (b.column - 1), textRight = textLeft + 8 * static_cast<int>(std::string(b.label).size()) - 1;
  const int textTop = 8 * (b.row - 1), textBottom = textTop + 7;
  for (int y = b.y1 + 1; y < b.y2; ++y) {
    for (int x = b.x1 + 1; x < b.x2; ++x) {
      const bool inText = x >= textLeft && x <= textRight && y >= textTop && y <= textBottom;
      const int a = screen().pixel(x, y);
      ASSERT_TRUE(a == 0 || (inText && a == 8)) << "(" << x << ", " << y << ") is " << a;
    }
  }
}

TEST_P(BoardButtonTest, FrameAndShadowAreDarkAndTheCyanRunsRoundThem) {
  const ButtonCase& b = GetParam();
  EXPECT_TRUE(regionIs(screen(), b.x1, b.y1, b.x2, b.y1, 8));
  EXPECT_TRUE(regionIs(screen(), b.x1, b.y2, b.x2, b.y2, 8));
  // The shadow: five pixels to the left from shadowTop down, five below up to x2 - 5.
  EXPECT_TRUE(regionIs(screen(), b.x1 - 5, b.shadowTop, b.x1, b.y2 + 5, 8));
  EXPECT_TRUE(regionIs(screen(), b.x1 - 5, b.y2, b.x2 - 5, b.y2 + 5, 8));
  EXPECT_TRUE(regionIs(screen(), b.x1 - 5, b.y1, b.x1 - 1, b.shadowTop - 1, 3));
  EXPECT_TRUE(regionIs(screen(), b.x2 - 4, b.y2 + 1, b.x2, b.y2 + 5, 3));
  EXPECT_TRUE(regionIs(screen(), b.x1 - 5, b.y2 + 6, b.x2 + 1, b.y2 + 6, 3));
}

INSTANTIATE_TEST_SUITE_P(EveryButton, BoardButtonTest, ::testing::ValuesIn(kButtonCases),
                         [](const ::testing::TestParamInfo<ButtonCase>& instance) { return std::string(instance.param.label); });

TEST_F(BoardTest, PanelShadowIsSolidDarkGrey) {
  EXPECT_TRUE(regionIs(screen(), 343, 13, 353, 285, 8));
  EXPECT_TRUE(regionIs(screen(), 343, 277, 628, 285, 8));
  EXPECT_EQ(screen().palette()[8], 56);  // dark grey, not cyan
  // The cyan runs round it: above its top and beside its right end.
  EXPECT_TRUE(regionIs(screen(), 343, 0, 351, 12, 3));
  EXPECT_TRUE(regionIs(screen(), 629, 280, 639, 285, 3));
  EXPECT_TRUE(regionIs(screen(), 330, 286, 639, 290, 3));
}

TEST_F(BoardTest, ThreeDarkDotsNearThePanelsLeftSide) {
  for (int y : {60, 136, 210}) {
    // Six pixels to each side, four up and down (a disc of the 6.0 radius).
    EXPECT_TRUE(regionIs(screen(), 369, y - 1, 381, y + 1, 8)) << "dot at y " << y;
    EXPECT_TRUE(regionIs(screen(), 370, y - 2, 380, y + 2, 8)) << "dot at y " << y;
    EXPECT_TRUE(regionIs(screen(), 375, y - 4, 375, y + 4, 8)) << "dot at y " << y;
    EXPECT_EQ(screen().pixel(368, y), 0);
    EXPECT_EQ(screen().pixel(382, y), 0);
  }
}

TEST_F(BoardTest, RollingColumnSquaresAreWhiteWithOutlinesAndShadowsOnCyan) {
  for (int i = 1; i <= 6; ++i) {
    const int top = 40 * i + 15;
    EXPECT_TRUE(regionIs(screen(), 50, top, 90, top + 30, 15)) << "square " << i;
    EXPECT_TRUE(regionIs(screen(), 49, top - 1, 91, top - 1, 8));
    EXPECT_TRUE(regionIs(screen(), 49, top + 31, 91, top + 31, 8));
    EXPECT_TRUE(regionIs(screen(), 42, top + 5, 48, top + 35, 8)) << "left shadow " << i;
    EXPECT_TRUE(regionIs(screen(), 42, top + 32, 82, top + 35, 8)) << "lower shadow " << i;
    EXPECT_TRUE(regionIs(screen(), 83, top + 32, 91, top + 35, 3));
    EXPECT_TRUE(regionIs(screen(), 42, top - 1, 48, top + 4, 3));
  }
  EXPECT_TRUE(regionIs(screen(), 5, 60, 40, 280, 3));  // the marker strip
}

TEST_F(BoardTest, KeptSquaresAreWhiteWithOutlinesAndShadowsOnCyan) {
  for (int c = 1; c <= 2; ++c) {
    for (int r = 1; r <= 3; ++r) {
      const int left = 50 * c + 150, top = 40 * r + 55;
      EXPECT_TRUE(regionIs(screen(), left, top, left + 40, top + 30, 15)) << "column " << c << " row " << r;
      EXPECT_TRUE(regionIs(screen(), left - 1, top - 1, left + 41, top - 1, 8));
      EXPECT_TRUE(regionIs(screen(), left - 7, top + 5, left - 2, top + 35, 8));
      EXPECT_TRUE(regionIs(screen(), left - 7, top + 32, left + 33, top + 35, 8));
      EXPECT_TRUE(regionIs(screen(), left + 34, top + 32, left + 41, top + 35, 3));
    }
  }
}

TEST_F(BoardTest, ShowsThePointerAgain) { EXPECT_TRUE(pc().mouse.pointerShown()); }

}  // namespace
}  // namespace brax::testing
