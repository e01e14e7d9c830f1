#pragma once
// Glyph drawings as rows of '.' (off) and '#' (on), top row first, leftmost
// pixel first, and their conversion into glyph rows at compile time. Both
// character sets, the 8x8 one and the text mode's 8x14 one, are written so.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace brax {

/// The drawing of one character code, `Rows` rows of eight pixels.
template <std::size_t Rows>
struct GlyphArt {
  int code;
  std::array<std::string_view, Rows> rows;
};

/// Glyph rows for all 256 codes, indexed by code; bit 7 of a row is the leftmost pixel.
template <std::size_t Rows>
using GlyphTable = std::array<std::array<std::uint8_t, Rows>, 256>;

/// Every drawing has `Rows` rows of eight '.' or '#', and no code is drawn twice.
template <std::size_t Rows, std::size_t Count>
constexpr bool drawsNoCodeTwice(const GlyphArt<Rows> (&drawings)[Count]) {
  std::array<bool, 256> drawn{};
  for (const GlyphArt<Rows>& art : drawings) {
    if (art.code < 0 || art.code > 255 || drawn[static_cast<std::size_t>(art.code)]) return false;
    drawn[static_cast<std::size_t>(art.code)] = true;
    for (std::string_view row : art.rows) {
      if (row.size() != 8) return false;
      for (char c : row) {
        if (c != '.' && c != '#') return false;
      }
    }
  }
  return true;
}

/// Every one of the 256 codes has a drawing (blank ones are drawn blank).
template <std::size_t Rows, std::size_t Count>
constexpr bool drawsEveryCode(const GlyphArt<Rows> (&drawings)[Count]) {
  std::array<bool, 256> drawn{};
  for (const GlyphArt<Rows>& art : drawings) {
    if (art.code >= 0 && art.code <= 255) drawn[static_cast<std::size_t>(art.code)] = true;
  }
  for (bool code : drawn) {
    if (!code) return false;
  }
  return true;
}

template <std::size_t Rows, std::size_t Count>
constexpr GlyphTable<Rows> glyphTable(const GlyphArt<Rows> (&drawings)[Count]) {
  GlyphTable<Rows> glyphs{};
  for (const GlyphArt<Rows>& art : drawings) {
    auto& glyph = glyphs[static_cast<std::size_t>(art.code)];
    for (std::size_t y = 0; y < Rows; ++y) {
      std::uint8_t bits = 0;
      for (std::size_t x = 0; x < 8; ++x) {
        if (art.rows[y][x] == '#') bits |= static_cast<std::uint8_t>(0x80u >> x);
      }
      glyph[y] = bits;
    }
  }
  return glyphs;
}

}  // namespace brax
