#include "tools/icons/icon_art.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "support/machine_fixture.h"

namespace brax::testing {
namespace {

using Pixel = std::array<std::uint8_t, 4>;
constexpr Pixel kCyan = {0x00, 0xAA, 0xAA, 0xFF};
constexpr Pixel kRed = {0xAA, 0x00, 0x00, 0xFF};

struct Bounds {
  int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
};

Bounds boundsOf(const RgbaImage& icon, const Pixel& colour) {
  Bounds b;
  for (int y = 0; y < icon.height; ++y) {
    for (int x = 0; x < icon.width; ++x) {
      if (icon.at(x, y) != colour) continue;
      b.left = std::min(b.left, x);
      b.right = std::max(b.right, x);
      b.top = std::min(b.top, y);
      b.bottom = std::max(b.bottom, y);
    }
  }
  return b;
}

class IconArtTest : public MachineTest {};

TEST_F(IconArtTest, TileIsARoundedCyanSquareWithTheRedLettersCentred) {
  const RgbaImage icon = renderIcon(drawnLogo(), 512, IconShape::tile);
  ASSERT_EQ(icon.width, 512);
  ASSERT_EQ(icon.height, 512);
  // The margin (32 pixels) and the rounded corners are clear; the tile is cyan.
  EXPECT_EQ(icon.at(0, 0)[3], 0);
  EXPECT_EQ(icon.at(16, 256)[3], 0);
  EXPECT_EQ(icon.at(34, 34)[3], 0);  // cut off by the corner's curve
  EXPECT_EQ(icon.at(256, 34), kCyan);
  EXPECT_EQ(icon.at(34, 256), kCyan);
  // The letters: 88% of the 448-pixel tile wide, shown 480/350 times as tall
  // as the stored pixels, centred.
  const Bounds red = boundsOf(icon, kRed);
  const int width = red.right - red.left + 1;
  const int height = red.bottom - red.top + 1;
  EXPECT_NEAR(width, 0.88 * 448, 8);  // the outline around the red is part of the letters' width
  EXPECT_NEAR(red.left + red.right, 511, 2);
  EXPECT_NEAR(red.top + red.bottom, 511, 2);
  // The red of the letters spans 194 x 57 of the stored pixels (inside their outline).
  EXPECT_NEAR(static_cast<double>(height) / width, (55.0 / 192.0) * (480.0 / 350.0), 0.02);
}

TEST_F(IconArtTest, MaskableFillsTheSquareAndKeepsTheLettersInTheSafeCircle) {
  constexpr int kSize = 192;
  const RgbaImage icon = renderIcon(drawnLogo(), kSize, IconShape::maskable);
  int lettered = 0;
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      const Pixel p = icon.at(x, y);
      ASSERT_EQ(p[3], 255) << "at " << x << "," << y;
      if (p == kCyan) continue;
      ++lettered;
      // The pixel's farthest corner from the centre lies within the circle of radius 0.4 * size.
      const double dx = std::max(std::abs(x - kSize / 2.0), std::abs(x + 1 - kSize / 2.0));
      const double dy = std::max(std::abs(y - kSize / 2.0), std::abs(y + 1 - kSize / 2.0));
      EXPECT_LE(std::hypot(dx, dy), 0.4 * kSize) << "at " << x << "," << y;
    }
  }
  EXPECT_GT(lettered, kSize * kSize / 10);
}

TEST_F(IconArtTest, EachPixelAveragesTheLogoAreaItCovers) {
  // A logo of one red pixel on cyan: the maskable icon of 100 shows it 72
  // pixels wide and 72 * 480/350 = 98.7 tall, centred: from x 14 to 86 and
  // y 0.63 to 99.37, so the columns 14..85 are red from row 1 to 98, rows 0
  // and 99 partly, and the columns beside are cyan.
  LogoPicture logo;
  logo.image = {3, 3, {3, 3, 3, 3, 4, 3, 3, 3, 3}};
  logo.colours[3] = {0x00, 0xAA, 0xAA};
  logo.colours[4] = {0xAA, 0x00, 0x00};
  const RgbaImage icon = renderIcon(logo, 100, IconShape::maskable);
  EXPECT_EQ(icon.at(14, 1), kRed);
  EXPECT_EQ(icon.at(85, 98), kRed);
  EXPECT_EQ(icon.at(13, 50), kCyan);
  EXPECT_EQ(icon.at(86, 50), kCyan);
  // Row 0 is 63% cyan and 37% red.
  const Pixel edge = icon.at(50, 0);
  EXPECT_NEAR(edge[0], 0.37 * 0xAA, 2);
  EXPECT_NEAR(edge[1], 0.63 * 0xAA, 2);
}

TEST_F(IconArtTest, EverySizeIsSquareAndOpaqueInTheMiddle) {
  const LogoPicture logo = drawnLogo();
  for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
    const RgbaImage icon = renderIcon(logo, size, IconShape::tile);
    EXPECT_EQ(icon.width, size);
    EXPECT_EQ(icon.rgba.size(), static_cast<std::size_t>(size * size * 4));
    EXPECT_EQ(icon.at(size / 2, size / 2)[3], 255) << size;
  }
}

}  // namespace
}  // namespace brax::testing
