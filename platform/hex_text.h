#pragma once
// Whole numbers written in hexadecimal for the program's texts: a key's
// bytes (0x0048), a character's code point (U+00E9), a byte escaped in a
// message (\x1b), a recording's check (0c1f22ab). One writer for all of them,
// and no printf: the page's program leaves C's formatted output out.

#include <cstdint>
#include <string>

namespace brax {

enum class HexLetters { lower, upper };

/// `value` in hexadecimal with at least `digits` digits (zeros in front):
/// hexText(0xe9, 4, HexLetters::upper) is "00E9", hexText(0x1234, 2) "1234".
std::string hexText(std::uint32_t value, int digits, HexLetters letters = HexLetters::lower);

}  // namespace brax
