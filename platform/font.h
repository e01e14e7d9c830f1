#pragma once
// The two character sets of code page 437, all 256 codes drawn for this
// program: 8x8 glyphs for the graphics mode's text grid and 8x14 glyphs for
// the 80x25 text mode. Codes 0, 32 and 255 are blank.

#include <array>
#include <cstdint>

namespace brax {

/// Eight rows, top first; bit 7 of a row is the leftmost pixel.
using Glyph = std::array<std::uint8_t, 8>;

/// Fourteen rows, top first: a cell of the 80x25 text mode.
using TextModeGlyph = std::array<std::uint8_t, 14>;

/// The 8x8 glyph of a code page 437 character code.
const Glyph& glyphFor(std::uint8_t code);

/// The text mode's 8x14 glyph of a code page 437 character code.
const TextModeGlyph& textModeGlyphFor(std::uint8_t code);

/// The character code whose 8x8 glyph is exactly `pixels`, or -1. A blank cell
/// reads as a space (32), as do the blank codes 0 and 255.
int codeForGlyph(const Glyph& pixels);

/// The Unicode code point of a code page 437 character (for reading the
/// screen back as text).
char32_t unicodeFor(std::uint8_t code);

}  // namespace brax
