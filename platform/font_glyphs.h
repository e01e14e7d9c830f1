#pragma once
// The glyph table behind font.h: the pixels of every character code, converted
// once at compile time from the drawings in font_glyphs.cpp. Codes with no
// drawing are blank. Only font.cpp uses this.

#include <array>

#include "platform/font.h"

namespace brax {

/// The glyphs of all 256 codes, indexed by code.
const std::array<Glyph, 256>& drawnGlyphs();

}  // namespace brax
