#pragma once
// The glyph tables behind font.h: the pixels of every character code,
// converted at compile time from the drawings in font_glyphs.cpp (8x8) and
// font_text_mode_glyphs.cpp (8x14). Every code has a drawing. Only font.cpp
// uses this.

#include <array>

#include "platform/font.h"

namespace brax {

/// The 8x8 glyphs of all 256 codes, indexed by code.
const std::array<Glyph, 256>& drawnGlyphs();

/// The 8x14 glyphs of all 256 codes, indexed by code.
const std::array<TextModeGlyph, 256>& drawnTextModeGlyphs();

}  // namespace brax
