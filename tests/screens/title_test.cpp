#include "screens/title.h"

#include <set>
#include <string>
#include <vector>

#include "screens/images.h"
#include "screens/screen_texts.h"
#include "support/machine_fixture.h"
#include "support/screen_compare.h"

namespace brax::testing {
namespace {

/// The pauses of one colour cycle: one after each of the 16 colour steps.
constexpr int kCycleSteps = 16;

// The title as the program shows it: after prerendering (which leaves the
// screen cleared) and the mouse reset and shown.
class TitleTest : public MachineTest {
 protected:
  void SetUp() override {
    MachineTest::SetUp();
    prerenderImages();
    mouseReset();
    mouseShow();
    // Every moment the program lets time pass: a colour step's pause, or an
    // input poll. Each records the flashing colour then on the screen.
    host.onTime = [this](double) {
      ++moments_;
      flashColours_.push_back(pc().display.palette()[1]);
      if (atMoment_) atMoment_(moments_);
    };
  }

  /// Runs the title with `action` called at every moment, counted from 1.
  void runTitle(std::function<void(int)> action) {
    atMoment_ = std::move(action);
    titleScreen();
  }

  /// What a moment was: the i-th pause of a cycle (0..15) or an input poll.
  static bool isPoll(int moment) { return (moment - 1) % (kCycleSteps + 2) >= kCycleSteps; }

  int moments_ = 0;
  std::vector<int> flashColours_;
  std::function<void(int)> atMoment_;
};

// ---- Drawing ----

/// The pixels of one ellipse of the pattern alone: the one with counter x.
std::vector<Point> ellipsePixels(double counter) {
  Display alone;
  alone.drawEllipse(320, 175, 115.0, 1, counter / 130.0);
  std::vector<Point> pixels;
  for (int y = 0; y < kScreenHeight; ++y) {
    for (int x = 0; x < kScreenWidth; ++x) {
      if (alone.pixel(x, y) == 1) pixels.push_back({x, y});
    }
  }
  return pixels;
}

std::vector<double> counters() {
  std::vector<double> all;
  for (double x = 300; x >= 48; x -= 4) all.push_back(x);
  return all;
}

/// Pixels that the logo or a text line covers on the finished title.
bool underLogoOrText(Point p) {
  const bool inLogo = p.x >= 220 && p.x <= 416 && p.y >= 144 && p.y <= 204;
  const bool inText = p.y < 24 || p.y >= 8 * 41;  // rows 1..3 and 42, 43
  return inLogo || inText;
}

// The pattern is exactly the 64 ellipses of counters 300 down to 48: one
// more at either end would show where none of them lies.
TEST_F(TitleTest, DrawsNoEllipseBeforeTheFirstOrAfterTheLast) {
  runTitle([](int moment) {
    if (moment == 1) pc().keyboard.push(" ");
  });
  std::set<std::pair<int, int>> drawn;
  for (double counter : counters()) {
    for (Point p : ellipsePixels(counter)) drawn.insert({p.x, p.y});
  }
  for (double beyond : {304.0, 44.0}) {
    int seen = 0;
    for (Point p : ellipsePixels(beyond)) {
      if (drawn.count({p.x, p.y}) != 0 || underLogoOrText(p)) continue;
      ASSERT_EQ(pc().display.pixel(p.x, p.y), 3) << "counter " << beyond << " at (" << p.x << ", " << p.y << ")";
      ++seen;
    }
    EXPECT_GT(seen, 10) << "counter " << beyond;
  }
}

struct EllipseColourCase {
  int index;   // 0 for the first drawn, 63 for the last
  int colour;  // the counter as an integer modulo 3
};

class TitleEllipseTest : public TitleTest, public ::testing::WithParamInterface<EllipseColourCase> {};

// Each ellipse shows its colour wherever no later ellipse, the logo or a
// text cell covers it.
TEST_P(TitleEllipseTest, ShowsItsColourWhereNothingLaterCoversIt) {
  runTitle([](int moment) {
    if (moment == 1) pc().keyboard.push(" ");
  });
  const std::vector<double> all = counters();
  const int index = GetParam().index;
  std::set<std::pair<int, int>> covered;
  for (std::size_t later = static_cast<std::size_t>(index) + 1; later < all.size(); ++later) {
    for (Point p : ellipsePixels(all[later])) covered.insert({p.x, p.y});
  }
  int seen = 0;
  for (Point p : ellipsePixels(all[static_cast<std::size_t>(index)])) {
    if (covered.count({p.x, p.y}) != 0 || underLogoOrText(p)) continue;
    ASSERT_EQ(pc().display.pixel(p.x, p.y), GetParam().colour) << "(" << p.x << ", " << p.y << ")";
    ++seen;
  }
  EXPECT_GT(seen, 10);
}

INSTANTIATE_TEST_SUITE_P(FirstSecondThirdAndLast, TitleEllipseTest,
                         ::testing::Values(EllipseColourCase{0, 0}, EllipseColourCase{1, 2},
                                           EllipseColourCase{2, 1}, EllipseColourCase{63, 0}),
                         [](const ::testing::TestParamInfo<EllipseColourCase>& instance) {
                           return "Ellipse" + std::to_string(instance.param.index + 1);
                         });

TEST_F(TitleTest, LooksLikeTheReferenceOnceDrawn) {
  // Captured at the second colour step, when colour 1 shows its default blue.
  Display drawn;
  runTitle([&](int moment) {
    if (moment == 2) {
      drawn = pc().display;
      pc().keyboard.push(" ");
    }
  });
  EXPECT_TRUE(matchesGolden(drawn, "title"));
}

TEST_F(TitleTest, LogoIsTheLogoImageOverTheEllipses) {
  runTitle([](int moment) {
    if (moment == 1) pc().keyboard.push(" ");
  });
  const Image& logo = images.logoImage;
  for (int y = 0; y < logo.height; ++y) {
    for (int x = 0; x < logo.width; ++x) {
      if (logo.at(x, y) == 3) continue;  // the background around and inside the letters
      ASSERT_EQ(pc().display.pixel(220 + x, 144 + y), logo.at(x, y)) << "(" << 220 + x << ", " << 144 + y << ")";
    }
  }
}

TEST_F(TitleTest, WritesItsThreeLinesInLightGreen) {
  runTitle([](int moment) {
    if (moment == 1) pc().keyboard.push(" ");
  });
  auto textAt = [](int row, int column, std::size_t count) {
    std::string text;
    for (std::size_t i = 0; i < count; ++i) {
      const TextCell& cell = pc().display.textCell(row, column + static_cast<int>(i));
      EXPECT_EQ(cell.attribute, 10) << "row " << row << ", column " << column + static_cast<int>(i);
      text += static_cast<char>(cell.character);
    }
    return text;
  };
  EXPECT_EQ(textAt(42, 65, kCreditLine.text.size()), kCreditLine.text);
  EXPECT_EQ(textAt(2, 3, 11), "version 1.0");
  EXPECT_EQ(textAt(3, 2, 14), "March 15, 1991");
  EXPECT_LE(kCreditLine.text.size(), 16u);  // so it stays on row 42
}

// ---- The flashing loop ----

TEST_F(TitleTest, ColourOneRunsThroughSixteenColoursWithEntryZeroShowingCyan) {
  std::vector<std::array<std::uint8_t, 16>> palettes;
  runTitle([&](int moment) {
    palettes.push_back(pc().display.palette());
    if (moment == 1) pc().keyboard.push(" ");
  });
  ASSERT_EQ(palettes.size(), static_cast<std::size_t>(kCycleSteps + 2));
  for (int i = 0; i < kCycleSteps; ++i) {
    std::array<std::uint8_t, 16> expected = kDefaultPalette;
    expected[0] = 3;
    expected[1] = static_cast<std::uint8_t>(i);
    EXPECT_EQ(palettes[static_cast<std::size_t>(i)], expected) << "step " << i;
  }
  EXPECT_EQ(pc().display.palette(), kDefaultPalette);  // reset on the way out
}

TEST_F(TitleTest, AKeyDuringACycleEndsTheTitleOnlyAfterItsSixteenthStep) {
  runTitle([](int moment) {
    if (moment == 1) pc().keyboard.push("k");
  });
  // Sixteen pauses, then the mouse read and the key read.
  std::vector<int> expected;
  for (int i = 0; i < kCycleSteps; ++i) expected.push_back(i);
  expected.push_back(15);
  expected.push_back(15);
  EXPECT_EQ(flashColours_, expected);
  EXPECT_TRUE(pc().keyboard.empty());  // the key is used up
}

// Every colour is on the screen for at least one refresh of a 60 Hz display,
// and every step for the same time, so the flashing keeps an even pace.
TEST_F(TitleTest, EachColourStepLastsTheSameTimeAndAtLeastOneRefresh) {
  constexpr int kCycles = 3;
  std::vector<double> times;
  host.onTime = [&](double now) {
    ++moments_;
    times.push_back(now);
    if (moments_ == (kCycles - 1) * (kCycleSteps + 2) + 1) pc().keyboard.push("k");
  };
  const double start = host.nowMs();
  titleScreen();
  ASSERT_EQ(times.size(), static_cast<std::size_t>(kCycles * (kCycleSteps + 2)));
  std::vector<double> steps;
  for (std::size_t i = 0; i < times.size(); ++i) {
    if (!isPoll(static_cast<int>(i) + 1)) steps.push_back(times[i] - (i == 0 ? start : times[i - 1]));
  }
  ASSERT_EQ(steps.size(), static_cast<std::size_t>(kCycles * kCycleSteps));
  for (std::size_t i = 0; i < steps.size(); ++i) {
    EXPECT_GE(steps[i], 1000.0 / 60) << "step " << i;
    EXPECT_NEAR(steps[i], steps[0], 1e-9) << "step " << i;
  }
}

TEST_F(TitleTest, KeepsCyclingWhileNothingIsPressed) {
  constexpr int kCycles = 5;
  runTitle([](int moment) {
    if (moment == (kCycles - 1) * (kCycleSteps + 2) + 1) pc().keyboard.push("k");
  });
  EXPECT_EQ(moments_, kCycles * (kCycleSteps + 2));
}

TEST_F(TitleTest, ASecondKeyStaysInTheBufferForTheNextScreen) {
  runTitle([](int moment) {
    if (moment == 3) {
      pc().keyboard.push("2");
      pc().keyboard.push("3");
    }
  });
  ASSERT_EQ(pc().keyboard.size(), 1u);
  EXPECT_EQ(pc().keyboard.read(), "3");
}

TEST_F(TitleTest, EscEndsTheTitleLikeAnyOtherKey) {
  EXPECT_NO_THROW(runTitle([](int moment) {
    if (moment == 1) pc().keyboard.push("\x1b");
  }));
  EXPECT_EQ(moments_, kCycleSteps + 2);
}

TEST_F(TitleTest, LeftButtonHeldAtTheEndOfACycleEndsTheTitle) {
  // Pressed during the second cycle and still held when it ends.
  runTitle([](int moment) {
    if (moment == kCycleSteps + 2 + 5) pc().mouse.pressed(kLeftButton);
  });
  EXPECT_EQ(moments_, 2 * (kCycleSteps + 2));
}

TEST_F(TitleTest, RightButtonDoesNotEndTheTitle) {
  runTitle([](int moment) {
    if (moment == 2) pc().mouse.pressed(kRightButton);
    if (moment == 2 * (kCycleSteps + 2) + 1) pc().keyboard.push("k");
  });
  EXPECT_EQ(moments_, 3 * (kCycleSteps + 2));
}

// Input is looked at only between two cycles, but a click that is over
// before the cycle ends is still down for that look: it ends the title.
TEST_F(TitleTest, AClickReleasedDuringACycleEndsTheTitleAtTheCyclesEnd) {
  runTitle([](int moment) {
    if (moment == 3) pc().mouse.pressed(kLeftButton);
    if (moment == 4) pc().mouse.released(kLeftButton);
    if (moment == kCycleSteps + 2 + 1) pc().keyboard.push("k");
  });
  EXPECT_EQ(moments_, kCycleSteps + 2);
}

TEST_F(TitleTest, HidesThePointerAndLeavesItHidden) {
  ASSERT_TRUE(pc().mouse.pointerShown());
  runTitle([](int moment) {
    if (moment == 1) pc().keyboard.push(" ");
  });
  EXPECT_FALSE(pc().mouse.pointerShown());
  EXPECT_EQ(pc().mouse.visibility(), -1);
}

}  // namespace
}  // namespace brax::testing
