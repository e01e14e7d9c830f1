#include "tools/icons/icon_art.h"

#include <algorithm>
#include <cmath>

#include "platform/box.h"
#include "platform/pc.h"
#include "screens/images.h"

namespace brax {

namespace {

/// The 640x350 screen filled a 4:3 monitor, so each pixel showed 480/350
/// times as tall as it was wide; the letters' strokes are drawn for that.
constexpr double kPixelAspect = 480.0 / 350.0;
/// The tile's transparent margin, as the icon themes leave one: 1/16 of the size.
constexpr double kTileMargin = 1.0 / 16.0;
/// The tile's corner radius as a share of its side: a soft square.
constexpr double kTileCornerShare = 0.18;
/// The letters' width as a share of the tile's side.
constexpr double kTileLogoShare = 0.88;
/// The letters' width as a share of a maskable icon's side: the widest that
/// keeps their box (about 0.42 times as tall as wide) inside the safe circle
/// of radius 0.4, which 0.7365 just reaches.
constexpr double kMaskableLogoShare = 0.72;
/// Samples per axis for the tile's edge, which is all that is not the logo.
constexpr int kEdgeSamples = 8;

/// The smallest box around the pixels of `image` that are not `ground`.
Box inkBox(const Image& image, int ground) {
  Box box{image.width, image.height, -1, -1};
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      if (image.at(x, y) == ground) continue;
      box.x1 = std::min(box.x1, x);
      box.x2 = std::max(box.x2, x);
      box.y1 = std::min(box.y1, y);
      box.y2 = std::max(box.y2, y);
    }
  }
  return box;
}

/// How much of [a0, a1) lies within [b0, b1).
double overlap(double a0, double a1, double b0, double b1) { return std::max(0.0, std::min(a1, b1) - std::max(a0, b0)); }

/// Whether (x, y) lies in the square [low, high] x [low, high] with corners of `radius`.
bool inRoundedSquare(double x, double y, double low, double high, double radius) {
  const double cx = std::clamp(x, low + radius, high - radius);
  const double cy = std::clamp(y, low + radius, high - radius);
  return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= radius * radius;
}

}  // namespace

LogoPicture drawnLogo() {
  prerenderImages();
  LogoPicture logo;
  logo.image = images.logoImage;
  for (std::size_t i = 0; i < logo.colours.size(); ++i) logo.colours[i] = egaColour(kDefaultPalette[i]);
  return logo;
}

RgbaImage renderIcon(const LogoPicture& logo, int size, IconShape shape) {
  const int ground = logo.image.at(0, 0);
  const Box ink = inkBox(logo.image, ground);
  const int inkWidth = ink.x2 - ink.x1 + 1;
  const int inkHeight = ink.y2 - ink.y1 + 1;

  const double margin = shape == IconShape::tile ? size * kTileMargin : 0.0;
  const double side = size - 2 * margin;
  const double radius = shape == IconShape::tile ? side * kTileCornerShare : 0.0;
  const double logoWidth = shape == IconShape::tile ? side * kTileLogoShare : size * kMaskableLogoShare;
  // Output pixels per logo pixel, across and down.
  const double scaleX = logoWidth / inkWidth;
  const double scaleY = scaleX * kPixelAspect;
  const double left = (size - inkWidth * scaleX) / 2;
  const double top = (size - inkHeight * scaleY) / 2;
  const Rgb groundColour = logo.colours[static_cast<std::size_t>(ground)];

  RgbaImage icon;
  icon.width = size;
  icon.height = size;
  icon.rgba.assign(static_cast<std::size_t>(size) * static_cast<std::size_t>(size) * 4, 0);
  for (int oy = 0; oy < size; ++oy) {
    // The output row's span in logo pixels, relative to the ink box.
    const double v0 = (oy - top) / scaleY, v1 = (oy + 1 - top) / scaleY;
    for (int ox = 0; ox < size; ++ox) {
      const double u0 = (ox - left) / scaleX, u1 = (ox + 1 - left) / scaleX;
      double sum[3] = {0, 0, 0};
      double covered = 0;
      const int firstRow = std::max(0, static_cast<int>(std::floor(v0)));
      const int lastRow = std::min(inkHeight - 1, static_cast<int>(std::ceil(v1)) - 1);
      const int firstColumn = std::max(0, static_cast<int>(std::floor(u0)));
      const int lastColumn = std::min(inkWidth - 1, static_cast<int>(std::ceil(u1)) - 1);
      for (int row = firstRow; row <= lastRow; ++row) {
        const double wy = overlap(v0, v1, row, row + 1);
        for (int column = firstColumn; column <= lastColumn; ++column) {
          const double w = wy * overlap(u0, u1, column, column + 1);
          const Rgb c = logo.colours[static_cast<std::size_t>(logo.image.at(ink.x1 + column, ink.y1 + row))];
          sum[0] += w * c.r;
          sum[1] += w * c.g;
          sum[2] += w * c.b;
          covered += w;
        }
      }
      // Whatever of the pixel the letters' box does not cover is the ground.
      const double rest = (u1 - u0) * (v1 - v0) - covered;
      const double area = (u1 - u0) * (v1 - v0);
      int inside = 0;
      for (int sy = 0; sy < kEdgeSamples; ++sy) {
        for (int sx = 0; sx < kEdgeSamples; ++sx) {
          inside += inRoundedSquare(ox + (sx + 0.5) / kEdgeSamples, oy + (sy + 0.5) / kEdgeSamples, margin,
                                    size - margin, radius);
        }
      }
      const std::size_t i = (static_cast<std::size_t>(oy) * static_cast<std::size_t>(size) + static_cast<std::size_t>(ox)) * 4;
      icon.rgba[i] = static_cast<std::uint8_t>(std::lround((sum[0] + rest * groundColour.r) / area));
      icon.rgba[i + 1] = static_cast<std::uint8_t>(std::lround((sum[1] + rest * groundColour.g) / area));
      icon.rgba[i + 2] = static_cast<std::uint8_t>(std::lround((sum[2] + rest * groundColour.b) / area));
      icon.rgba[i + 3] = static_cast<std::uint8_t>(std::lround(255.0 * inside / (kEdgeSamples * kEdgeSamples)));
    }
  }
  return icon;
}

}  // namespace brax
