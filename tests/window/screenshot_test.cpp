/*
 * Checks that a screenshot's file name is made from the local time down to the second, and that a
 * number is added, counting up from 2, while the caller's function reports the name as taken.
 */
#include "platform/sdl/screenshot.h"

#include <gtest/gtest.h>

#include <set>

namespace brax {
namespace {

std::tm at(int year, int month, int day, int hour, int minute, int second) {
  std::tm t{};
  // std::tm counts years from 1900 and months from 0, so July 1991 is stored as 91 and 6.
  t.tm_year = year - 1900;
  t.tm_mon = month - 1;
  t.tm_mday = day;
  t.tm_hour = hour;
  t.tm_min = minute;
  t.tm_sec = second;
  return t;
}

struct NameCase {
  std::set<std::string> taken;
  std::string name;
};

const NameCase nameCases[] = {
    {{}, "brax-19910704-090502.png"},
    {{"brax-19910704-090502.png"}, "brax-19910704-090502-2.png"},
    {{"brax-19910704-090502.png", "brax-19910704-090502-2.png"}, "brax-19910704-090502-3.png"},
    {{"brax-19910704-090501.png"}, "brax-19910704-090502.png"},
};

TEST(Screenshot, NamedAfterTheLocalTimeWithoutOverwritingAShot) {
  for (const NameCase& c : nameCases) {
    const std::string name =
        screenshotName(at(1991, 7, 4, 9, 5, 2), [&](const std::string& n) { return c.taken.count(n) != 0; });
    EXPECT_EQ(name, c.name);
  }
}

}  // namespace
}  // namespace brax
