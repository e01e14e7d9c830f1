#pragma once
// Reading the screen back cell by cell, as a player reads it: in the
// graphics mode from the pixels, whatever drew them, so that a text painted
// over no longer reads.

#include <string>

#include "platform/display.h"

namespace brax {

/// The code page 437 code that the cell at (row, column) (1-based, the
/// current mode's grid) shows, or -1. In the graphics mode a cell of
/// attribute 0 alone is a space (32), a cell whose other pixels are exactly
/// one glyph in one attribute is that glyph's code, any other cell is -1. In
/// the text mode it is the character written into the cell.
int shownCode(const Display& display, int row, int column);

/// `length` cells from (row, column) on as ASCII text; a cell that shows no
/// printable ASCII character reads as '?'. Cells past the grid are left out.
std::string shownText(const Display& display, int row, int column, int length);

}  // namespace brax
