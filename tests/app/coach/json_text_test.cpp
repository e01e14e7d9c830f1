/*
 * Builds one object with the coach's JSON writer and parses it with an independent library, so
 * wrong quoting or number format shows as a failed parse or a changed value.
 */
#include "app/coach/json_text.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>

namespace brax::coach {
namespace {

// What the coach writes reads back as what was meant, by a real JSON reader.
TEST(JsonText, ReadsBackByAJsonReader) {
  // The values are awkward ones: quotes, backslashes and control characters need escapes, NAN has
  // no JSON form and becomes null, and the poll exceeds 32 bits. jsonArray takes finished JSON, so
  // its text element goes through jsonString first.
  const std::string written = JsonObject()
                                  .text("name", "A\"B\\C\n\x01")
                                  .number("chance", 0.531689092787)
                                  .number("unknown", NAN)
                                  .whole("poll", 1234567890123LL)
                                  .flag("exact", true)
                                  .field("list", jsonArray({"1", jsonString("x")}))
                                  .str();
  const nlohmann::json read = nlohmann::json::parse(written);
  EXPECT_EQ(read["name"], "A\"B\\C\n\x01");
  EXPECT_DOUBLE_EQ(read["chance"].get<double>(), 0.531689092787);
  EXPECT_TRUE(read["unknown"].is_null());
  EXPECT_EQ(read["poll"], 1234567890123LL);
  EXPECT_EQ(read["exact"], true);
  EXPECT_EQ(read["list"][1], "x");
}

}  // namespace
}  // namespace brax::coach
