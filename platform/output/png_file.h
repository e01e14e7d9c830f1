#pragma once
// Indexed-colour PNG files of the screen: one pixel per screen pixel, each
// pixel's index its attribute, the PNG palette the 16 display colours.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/display.h"

namespace brax {

struct IndexedImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> indices;   // row by row
  std::array<Rgb, 16> palette{};
};

/// 8-bit RGBA pixels, row by row, not premultiplied: the program's icons.
struct RgbaImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;  // four bytes a pixel
  std::array<std::uint8_t, 4> at(int x, int y) const {
    const auto i = static_cast<std::size_t>(y * width + x) * 4;
    return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
  }
};

/// The screen as it shows now (no pointer): attributes and the palette's colours.
IndexedImage snapshot(const Display& display);

/// Writes `image` to `path` through a temporary file renamed into place, so a
/// failed write leaves nothing half-written. Returns false with `error` set.
bool writeIndexedPng(const std::string& path, const IndexedImage& image, std::string& error);

/// Writes `image` as an 8-bit RGBA PNG, the same way.
bool writeRgbaPng(const std::string& path, const RgbaImage& image, std::string& error);

/// Reads an indexed PNG written by writeIndexedPng. Returns false with `error` set.
bool readIndexedPng(const std::string& path, IndexedImage& image, std::string& error);

}  // namespace brax
