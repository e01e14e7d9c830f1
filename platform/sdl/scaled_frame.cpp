#include "platform/sdl/scaled_frame.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>

#include "platform/display.h"

namespace brax {

namespace {
/// Mixing weights are kept in sixteenths: finer than the eye tells apart on
/// one pixel at an edge, and small enough that a code fits 12 bits.
constexpr int kWeights = 16;

std::uint32_t mix(std::uint32_t a, std::uint32_t b, int weight) {
  std::uint32_t out = 0;
  for (int shift = 0; shift <= 16; shift += 8) {
    const std::uint32_t ca = (a >> shift) & 0xFF;
    const std::uint32_t cb = (b >> shift) & 0xFF;
    const std::uint32_t c = (ca * static_cast<std::uint32_t>(kWeights - weight) + cb * static_cast<std::uint32_t>(weight) +
                             kWeights / 2) / kWeights;
    out |= c << shift;
  }
  return out;
}

/// The screen coordinate under the centre of output pixel `p` (as outputToScreen picks it).
int nearestAt(int p, int length, int size) {
  const std::int64_t s = ((2 * static_cast<std::int64_t>(p) + 1) * size - 1) / (2 * static_cast<std::int64_t>(length));
  return static_cast<int>(std::clamp<std::int64_t>(s, 0, size - 1));
}
}  // namespace

std::vector<AxisTap> scaleAxis(int length, int size, ScaleFilter filter) {
  std::vector<AxisTap> taps(static_cast<std::size_t>(std::max(length, 0)));
  if (size <= 0) return taps;
  const int factor = std::max(length / size, 1);  // the whole prescale
  const int prescaled = factor * size;
  for (int p = 0; p < length; ++p) {
    AxisTap& tap = taps[static_cast<std::size_t>(p)];
    tap.first = tap.second = nearestAt(p, length, size);
    if (filter == ScaleFilter::nearest || prescaled == length) continue;
    // The linear step from the prescaled image: the centre of output pixel p
    // in prescaled pixels, between the centres of prescaled pixels q and q + 1.
    const double at = (p + 0.5) * prescaled / length - 0.5;
    const int q = std::clamp(static_cast<int>(std::floor(at)), 0, prescaled - 1);
    const int left = q / factor;
    const int right = std::min(q + 1, prescaled - 1) / factor;
    if (left == right) continue;  // both inside one screen pixel
    const int weightRight = static_cast<int>(std::lround((at - q) * kWeights));
    // Stored as the nearest pixel mixed with the other, so weight stays below
    // a half and the pixel under the centre is the one that weighs more.
    const bool rightNearer = tap.first == right;
    tap.second = rightNearer ? left : right;
    tap.weight = std::clamp(rightNearer ? kWeights - weightRight : weightRight, 0, kWeights / 2);
  }
  return taps;
}

void ScaledFrame::scale(const std::vector<std::uint8_t>& attributes, int width, int height, ScaleFilter filter) {
  width_ = std::max(width, 0);
  height_ = std::max(height, 0);
  codes_.clear();
  codeRowOf_.assign(static_cast<std::size_t>(height_), 0);
  repeatsAbove_.assign(static_cast<std::size_t>(height_), false);
  if (attributes.size() < static_cast<std::size_t>(kScreenWidth) * kScreenHeight) {
    codes_.assign(static_cast<std::size_t>(width_), 0);  // one row of attribute 0 for every row
    return;
  }
  const std::vector<AxisTap> columns = scaleAxis(width_, kScreenWidth, filter);
  const std::vector<AxisTap> rows = scaleAxis(height_, kScreenHeight, filter);
  const auto attribute = [&](int x, int y) {
    return static_cast<std::uint16_t>(attributes[static_cast<std::size_t>(y) * kScreenWidth + x] & 0xF);
  };
  pairedColumns_ = width_ % 2 == 0;
  for (std::size_t x = 0; pairedColumns_ && x < columns.size(); x += 2) {
    pairedColumns_ = columns[x].weight == 0 && columns[x + 1] == columns[x];
  }
  const auto rowLength = static_cast<std::size_t>(width_);
  std::size_t distinct = 0;
  for (int y = 0; y < height_; ++y) {
    distinct += y == 0 || rows[static_cast<std::size_t>(y)] != rows[static_cast<std::size_t>(y) - 1] ? 1 : 0;
  }
  codes_.resize(distinct * rowLength);
  std::size_t codeRow = 0;
  for (int y = 0; y < height_; ++y) {
    const AxisTap& row = rows[static_cast<std::size_t>(y)];
    if (y > 0 && row == rows[static_cast<std::size_t>(y) - 1]) {
      codeRowOf_[static_cast<std::size_t>(y)] = codeRowOf_[static_cast<std::size_t>(y) - 1];
      repeatsAbove_[static_cast<std::size_t>(y)] = true;
      continue;
    }
    codeRowOf_[static_cast<std::size_t>(y)] = codeRow;
    std::uint16_t* out = &codes_[codeRow++ * rowLength];
    for (int x = 0; x < width_; ++x) {
      const AxisTap& column = columns[static_cast<std::size_t>(x)];
      const std::uint16_t a = attribute(column.first, row.first);
      // An edge in one direction mixes two pixels; at a corner, where both
      // would, the row's edge is taken through the nearer column (one pixel in
      // a few hundred, too small to show the difference).
      std::uint16_t b = a;
      int weight = 0;
      if (row.weight > 0) {
        b = attribute(column.first, row.second);
        weight = row.weight;
      } else if (column.weight > 0) {
        b = attribute(column.second, row.first);
        weight = column.weight;
      }
      out[x] = static_cast<std::uint16_t>(a | b << 4 | weight << 8);
    }
  }
}

void ScaledFrame::colour(const std::array<std::uint32_t, 16>& colours, void* out, int pitch) const {
  // Every code's colour once, then one look-up per output pixel.
  std::array<std::uint32_t, 16 * 16 * (kWeights / 2 + 1)> table{};
  for (int weight = 0; weight <= kWeights / 2; ++weight) {
    for (int b = 0; b < 16; ++b) {
      for (int a = 0; a < 16; ++a) {
        table[static_cast<std::size_t>(a | b << 4 | weight << 8)] =
            mix(colours[static_cast<std::size_t>(a)], colours[static_cast<std::size_t>(b)], weight);
      }
    }
  }
  auto* base = static_cast<unsigned char*>(out);
  for (int y = 0; y < height_; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(base + static_cast<std::ptrdiff_t>(y) * pitch);
    if (repeatsAbove_[static_cast<std::size_t>(y)]) {
      std::memcpy(row, base + static_cast<std::ptrdiff_t>(y - 1) * pitch, static_cast<std::size_t>(width_) * 4);
      continue;
    }
    const std::uint16_t* codes = codes_.data() + codeRowOf_[static_cast<std::size_t>(y)] * static_cast<std::size_t>(width_);
    if (pairedColumns_) {
      for (int x = 0; x < width_; x += 2) row[x] = row[x + 1] = table[codes[x]];
      continue;
    }
    for (int x = 0; x < width_; ++x) row[x] = table[codes[x]];
  }
}

}  // namespace brax
