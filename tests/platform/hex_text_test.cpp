// Hexadecimal texts: zeros in front up to the digits asked for, never a digit
// cut off when the number needs more, and the letters in the case asked for.

#include "platform/hex_text.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace brax {
namespace {

struct HexCase {
  std::uint32_t value;
  int digits;
  HexLetters letters;
  const char* text;
};

constexpr HexCase kCases[] = {
    {0, 2, HexLetters::lower, "00"},
    {0x1b, 2, HexLetters::lower, "1b"},
    {0xe9, 4, HexLetters::upper, "00E9"},
    {0x1f600, 4, HexLetters::upper, "1F600"},
    {0x0c1f22ab, 8, HexLetters::lower, "0c1f22ab"},
    {0xffffffff, 8, HexLetters::lower, "ffffffff"},
    {0xabcdef, 1, HexLetters::upper, "ABCDEF"},
};

TEST(HexTextTest, WritesAtLeastTheDigitsAskedForInTheCaseAskedFor) {
  for (const HexCase& c : kCases) EXPECT_EQ(hexText(c.value, c.digits, c.letters), c.text) << c.value;
}

}  // namespace
}  // namespace brax
