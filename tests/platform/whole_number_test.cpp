// Whole numbers typed by a person or read from a file: digits only, leading zeros allowed, the
// range's ends included, and a reason for everything else.

#include "platform/whole_number.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace brax {
namespace {

struct NumberCase {
  const char* text;
  bool taken;
  std::uint64_t value;  // when taken
  const char* why;      // when not
};

constexpr NumberCase kCases[] = {
    {"0", true, 0, ""},
    {"0007", true, 7, ""},
    {"18446744073709551615", true, UINT64_MAX, ""},
    {"18446744073709551616", false, 0, "18446744073709551616 is outside 0..18446744073709551615"},
    {"-1", false, 0, "-1 is outside 0..18446744073709551615"},
    {"+5", false, 0, "'+5' is not a whole number"},
    {" 5", false, 0, "' 5' is not a whole number"},
    {"1e3", false, 0, "'1e3' is not a whole number"},
    {"", false, 0, "'' is not a whole number"},
    {"-", false, 0, "'-' is not a whole number"},
};

TEST(WholeNumberTest, TakesDigitsInRangeAndSaysWhyNot) {
  for (const NumberCase& c : kCases) {
    std::uint64_t value = 99;
    std::string why;
    EXPECT_EQ(wholeNumber(c.text, 0, UINT64_MAX, value, why), c.taken) << c.text;
    if (c.taken) {
      EXPECT_EQ(value, c.value) << c.text;
    } else {
      EXPECT_EQ(why, c.why) << c.text;
    }
  }
}

TEST(WholeNumberTest, TheRangesLowEndIsIncludedAndBelowItIsRefused) {
  std::uint64_t value = 0;
  std::string why;
  EXPECT_TRUE(wholeNumber("2", 2, 6, value, why));
  EXPECT_FALSE(wholeNumber("1", 2, 6, value, why));
  EXPECT_EQ(why, "1 is outside 2..6");
}

}  // namespace
}  // namespace brax
