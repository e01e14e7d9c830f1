/*
 * Checks how the icon tool's arguments become a request of shape, output pattern and sizes, and
 * how that pattern becomes the path for one size. The parser answers with a bool and leaves its
 * message in the last argument, so refusals are compared word for word without running the tool.
 */
#include "tools/icons/icon_command.h"

#include <gtest/gtest.h>

namespace brax {
namespace {

TEST(IconCommandTest, TakesTheShapeThePatternAndTheSizes) {
  IconRequest request;
  std::string error;
  ASSERT_TRUE(parseIconArguments({"--maskable", "--out", "out/icon-{size}.png", "192", "512"}, request, error))
      << error;
  EXPECT_EQ(request.shape, IconShape::maskable);
  EXPECT_EQ(request.pattern, "out/icon-{size}.png");
  EXPECT_EQ(request.sizes, (std::vector<int>{192, 512}));
  // The request of the first call is used again: a call without --maskable has to set the shape
  // back to tile, not leave it as it was.
  ASSERT_TRUE(parseIconArguments({"--out", "one.png", "48"}, request, error)) << error;
  EXPECT_EQ(request.shape, IconShape::tile);
}

struct BadCase {
  std::vector<std::string> args;
  const char* error;
};

TEST(IconCommandTest, RefusesWhatItCannotDo) {
  // 0 and 4097 lie just outside the range; 16px shows that a number with anything after it is
  // refused, not cut to 16.
  const BadCase cases[] = {
      {{"16"}, "--out PATTERN is missing"},
      {{"--out", "a.png"}, "no size given"},
      {{"--out"}, "--out needs a path"},
      {{"--out", "a.png", "16", "32"}, "several sizes need {size} in the --out pattern"},
      {{"--out", "a.png", "0"}, "'0' is neither an option nor a size from 1 to 4096"},
      {{"--out", "a.png", "4097"}, "'4097' is neither an option nor a size from 1 to 4096"},
      {{"--out", "a.png", "16px"}, "'16px' is neither an option nor a size from 1 to 4096"},
      {{"--out", "a.png", "--square"}, "'--square' is neither an option nor a size from 1 to 4096"},
  };
  for (const BadCase& c : cases) {
    IconRequest request;
    std::string error;
    EXPECT_FALSE(parseIconArguments(c.args, request, error)) << c.args.back();
    EXPECT_EQ(error, c.error);
  }
}

TEST(IconCommandTest, ReplacesEverySizeField) {
  EXPECT_EQ(iconPath("hicolor/{size}x{size}/apps/brax.png", 48), "hicolor/48x48/apps/brax.png");
  EXPECT_EQ(iconPath("brax.png", 48), "brax.png");
  EXPECT_EQ(iconPath("{size}", 7), "7");
}

}  // namespace
}  // namespace brax
