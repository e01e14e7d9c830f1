#pragma once
// Small helpers for the screens' text: a text at a grid position, and the
// code page 437 box-drawing characters the frames are built from.

#include <string_view>

#include "platform/pc.h"
#include "screens/screen_texts.h"

namespace brax {

/// Writes `text` at (row, column) of the text grid, with a line end, as every
/// screen's fixed texts are written.
inline void writeAt(int row, int column, std::string_view text) {
  setTextPosition(row, column);
  writeText(text, true);
}
/// Writes a placed text in its cell, with a line end.
inline void writeAt(const PlacedText& placed) { writeAt(placed.row, placed.column, placed.text); }

namespace boxDrawing {
constexpr char kDoubleVertical = static_cast<char>(186);
constexpr char kDoubleHorizontal = static_cast<char>(205);
constexpr char kSingleHorizontal = static_cast<char>(196);
constexpr char kDoubleTopLeft = static_cast<char>(201);
constexpr char kDoubleTopRight = static_cast<char>(187);
constexpr char kDoubleBottomLeft = static_cast<char>(200);
constexpr char kDoubleBottomRight = static_cast<char>(188);
constexpr char kDoubleVerticalSingleRight = static_cast<char>(199);  // a single line joins from the right
constexpr char kDoubleVerticalSingleLeft = static_cast<char>(182);   // a single line joins from the left
}  // namespace boxDrawing

}  // namespace brax
