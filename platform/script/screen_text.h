#pragma once
// The screen read back as text, cell by cell, for state dumps: what a player
// would read off it, whatever drew the pixels.

#include <string>
#include <vector>

#include "platform/display.h"

namespace brax {

/// Stands for a cell that holds anything but one glyph over attribute 0
/// (U+FFFD, the replacement character, in UTF-8: no code page 437 character
/// reads as it, so it never stands for a drawn glyph).
constexpr const char* kUnreadableCell = "\uFFFD";

/// One UTF-8 string of 80 characters per text row. In the graphics mode a
/// cell whose pixels are exactly one glyph in one attribute over attribute 0
/// reads as that character (Unicode for code page 437), a cell of attribute 0
/// alone as a space, any other cell as U+FFFD. In the text mode the 80x25
/// cells read as the characters written into them.
std::vector<std::string> screenText(const Display& display);

/// `code` (a code page 437 character) in UTF-8.
std::string utf8ForCode(std::uint8_t code);

}  // namespace brax
