// The strict JSON reader of the room's messages: what it takes and what it refuses.

#include "rooms/room_json.h"

#include <gtest/gtest.h>

namespace brax {
namespace {

// Holds the JSON reader and writer to each other and to a narrow grammar: whole numbers only,
// names used once, valid UTF-8 and limited nesting. A text either becomes one complete value or no
// value at all, so callers test the optional before they look inside.
TEST(RoomJsonTest, ReadsTheShapesOfMessagesAndWritesThemBack) {
  const std::string text = R"({"t":"log","q":3,"x":[[12,"key a"],[13,"move 1 2"]],"ok":true,"no":false,"z":null,"n":-5})";
  const std::optional<JsonValue> value = readJson(text);
  ASSERT_TRUE(value);
  ASSERT_TRUE(value->isObject());
  EXPECT_EQ(value->member("t")->text, "log");
  EXPECT_EQ(value->member("q")->number, 3);
  EXPECT_EQ(value->member("x")->items[1].items[1].text, "move 1 2");
  EXPECT_TRUE(value->member("ok")->boolean);
  EXPECT_EQ(value->member("n")->number, -5);
  EXPECT_EQ(value->member("missing"), nullptr);
  // Equal bytes mean that members keep the order they were read in (t, q, x and so on) and that
  // the writer adds no blanks.
  EXPECT_EQ(writeJson(*value), text);
}

TEST(RoomJsonTest, StringsKeepTheirEscapesAndUtf8) {
  // The halves d83d and de00 join into U+1F600, four bytes in UTF-8; a lone half is refused in the
  // test below.
  const std::optional<JsonValue> value = readJson(R"(["a\"b\\c\/\n\u00e9\ud83d\ude00","é"])");
  ASSERT_TRUE(value);
  EXPECT_EQ(value->items[0].text, "a\"b\\c/\n\xc3\xa9\xf0\x9f\x98\x80");
  EXPECT_EQ(value->items[1].text, "\xc3\xa9");
  EXPECT_EQ(writeJson(JsonValue::ofString("a\"\\\n\x01")), R"("a\"\\\u000a\u0001")");
  EXPECT_EQ(readJson(writeJson(JsonValue::ofString("a\"\\\n\x01")))->text, "a\"\\\n\x01") << "written, read back";
}

TEST(RoomJsonTest, RefusesWhatIsNotStrictlyOneValue) {
  // The brackets balance, so only the nesting, two past the limit, can get this text refused.
  const std::string deep = std::string(kMaxJsonDepth + 2, '[') + std::string(kMaxJsonDepth + 2, ']');
  for (const std::string& bad : {
           std::string(""), std::string("{"), std::string("{}x"), std::string("{} {}"), std::string("[1,]"),
           std::string("{\"a\":1,}"), std::string("{\"a\":1,\"a\":2}"),  // a key twice
           std::string("[1.5]"), std::string("[1e3]"), std::string("[01]"), std::string("[-]"),
           std::string("[9007199254740992]"),  // 2^53
           std::string("[\"a\nb\"]"),          // a raw control character
           std::string("[\"\\x\"]"), std::string("[\"\\u12\"]"), std::string("[\"\\udc00\"]"),
           std::string("[\"\\ud800x\"]"), std::string("[\"\xff\"]"),  // invalid UTF-8
           std::string("[tru]"), std::string("{1:2}"), std::string("'a'"), deep}) {
    EXPECT_FALSE(readJson(bad)) << bad;
  }
  EXPECT_TRUE(readJson("[9007199254740991]")) << "2^53 - 1 is the largest";
  EXPECT_TRUE(readJson(" \t\r\n{ \"a\" : [ 1 , 2 ] }\n")) << "blanks between tokens";
}

}  // namespace
}  // namespace brax
