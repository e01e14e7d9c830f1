#pragma once
// A board with two players on it, ready for a turn, and the checks of what
// the turn rules leave on it. Shared by the tests of game/.

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "game/rolling.h"
#include "game/state.h"
#include "platform/pc.h"
#include "screens/board.h"
#include "screens/board_geometry.h"
#include "screens/images.h"
#include "support/machine_fixture.h"
#include "support/screen_compare.h"

namespace brax::testing {

/// Every pixel of `image` lies at (x, y) on the screen; otherwise names the first difference.
inline ::testing::AssertionResult imageIsAt(const Display& display, int x, int y, const Image& image) {
  for (int j = 0; j < image.height; ++j) {
    for (int i = 0; i < image.width; ++i) {
      if (display.pixel(x + i, y + j) != image.at(i, j)) {
        return ::testing::AssertionFailure() << "pixel (" << x + i << ", " << y + j << ") is attribute "
                                             << display.pixel(x + i, y + j) << ", the image has "
                                             << image.at(i, j);
      }
    }
  }
  return ::testing::AssertionSuccess();
}

/// A die square's white box spans x..x+40 and y..y+30.
constexpr int kSquareRight = 40;
constexpr int kSquareBottom = 30;

/// A blank square: the white box at (x, y) and its colour 8 frame one pixel outside.
inline ::testing::AssertionResult blankFramedSquareAt(const Display& display, int x, int y) {
  auto inside = regionIs(display, x, y, x + kSquareRight, y + kSquareBottom, 15);
  if (!inside) return inside << " inside the square at (" << x << ", " << y << ")";
  const int left = x - 1, top = y - 1, right = x + kSquareRight + 1, bottom = y + kSquareBottom + 1;
  for (auto edge : {regionIs(display, left, top, right, top, 8), regionIs(display, left, bottom, right, bottom, 8),
                    regionIs(display, left, top, left, bottom, 8), regionIs(display, right, top, right, bottom, 8)}) {
    if (!edge) return edge << " in the frame of the square at (" << x << ", " << y << ")";
  }
  return ::testing::AssertionSuccess();
}

/// The white box of a square at (x, y), whatever its outline shows.
inline ::testing::AssertionResult whiteBoxAt(const Display& display, int x, int y) {
  return regionIs(display, x, y, x + kSquareRight, y + kSquareBottom, 15);
}

/// A square whose white box was repainted after `face` lay on it: what the
/// face covered beyond the box (the outline's right and bottom, and a pixel
/// further) still shows the face; the outline's top and left are intact.
inline ::testing::AssertionResult repaintedAfterFace(const Display& display, int x, int y, const Image& face) {
  for (int dy = 0; dy < face.height; ++dy) {
    for (int dx = 0; dx < face.width; ++dx) {
      const bool inBox = dx <= kSquareRight && dy <= kSquareBottom;
      const int want = inBox ? 15 : face.at(dx, dy);
      if (display.pixel(x + dx, y + dy) != want) {
        return ::testing::AssertionFailure() << "pixel (" << x + dx << ", " << y + dy << ") is attribute "
                                             << display.pixel(x + dx, y + dy) << ", expected " << want;
      }
    }
  }
  for (auto edge : {regionIs(display, x - 1, y - 1, x + kSquareRight + 1, y - 1, 8),
                    regionIs(display, x - 1, y - 1, x - 1, y + kSquareBottom + 1, 8)}) {
    if (!edge) return edge << " (outline of the square at (" << x << ", " << y << "))";
  }
  return ::testing::AssertionSuccess();
}

class RulesTest : public MachineTest {
 protected:
  void SetUp() override {
    MachineTest::SetUp();
    prerenderImages();
    game.playerCount = 2;
    game.players[1].name = "ANNA    ";
    game.players[2].name = "BEN     ";
    drawBoard();
    // The main flow's start of a game and of the first turn.
    game.diceLeft = 6;
    game.keptSlot = 1;
    game.currentPlayer = 1;
    game.turnPhase = kPhaseStart;
  }

  const Display& screen() const { return pc().display; }

  /// A throw of these faces as the roll commands make it: phase 3, then rollDice.
  /// The faces go through randomUnit in throwing order; the throw sorts them.
  void throwFaces(std::initializer_list<int> faces) {
    queueFaces(faces);
    game.turnPhase = kPhaseRolled;
    rollDice();
  }

  /// The six places of the rolling column.
  static std::vector<int> column() { return {game.dice.begin() + 1, game.dice.end()}; }

  /// The rolling column, the marker strip and the kept area all blank.
  ::testing::AssertionResult boardIsEmpty() const {
    for (int i = 1; i <= 6; ++i) {
      auto square = blankFramedSquareAt(screen(), kRollingSquareX, rollingSquareY(i));
      if (!square) return square << " (rolling place " << i << ")";
      auto slot = blankFramedSquareAt(screen(), keptSlotX(i), keptSlotY(i));
      if (!slot) return slot << " (kept slot " << i << ")";
    }
    auto strip = regionIs(screen(), kMarkerStrip.x1, kMarkerStrip.y1, kMarkerStrip.x2, kMarkerStrip.y2, 3);
    if (!strip) return strip << " (marker strip)";
    return ::testing::AssertionSuccess();
  }

  /// A marker beside exactly the places in `marked`, colour 3 everywhere else in the strip.
  ::testing::AssertionResult markersBeside(const std::vector<int>& marked) const {
    std::vector<bool> expected(7, false);
    for (int place : marked) expected[place] = true;
    const Image& marker = images.markerImage;
    for (int y = kMarkerStrip.y1; y <= kMarkerStrip.y2; ++y) {
      for (int x = kMarkerStrip.x1; x <= kMarkerStrip.x2; ++x) {
        int want = 3;
        for (int place = 1; place <= 6; ++place) {
          const int dy = y - markerY(place);
          if (expected[place] && dy >= 0 && dy < marker.height && x - kMarkerX < marker.width) {
            want = marker.at(x - kMarkerX, dy);
          }
        }
        if (screen().pixel(x, y) != want) {
          return ::testing::AssertionFailure() << "marker strip pixel (" << x << ", " << y << ") is attribute "
                                               << screen().pixel(x, y) << ", expected " << want;
        }
      }
    }
    return ::testing::AssertionSuccess();
  }

  /// Kept slots 1..count show `face`, the others are blank.
  ::testing::AssertionResult keptSlotsShow(int face, int count) const {
    for (int slot = 1; slot <= 6; ++slot) {
      auto shown = slot <= count ? imageIsAt(screen(), keptSlotX(slot), keptSlotY(slot), images.faceImage[face])
                                 : regionIs(screen(), keptSlotX(slot), keptSlotY(slot), keptSlotX(slot) + kSquareRight,
                                            keptSlotY(slot) + kSquareBottom, 15);
      if (!shown) return shown << " (kept slot " << slot << ")";
    }
    return ::testing::AssertionSuccess();
  }
};

}  // namespace brax::testing
