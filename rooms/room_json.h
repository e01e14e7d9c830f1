#pragma once
// The JSON of the room's messages: a small strict reader and a writer for
// the shapes they use (objects, arrays, strings, whole numbers, true, false,
// null). Everything read comes from the network, so the reader refuses
// rather than guesses: invalid UTF-8, a control character in a string, a
// fraction or exponent, a number beyond 53 bits, a key given twice, nesting
// deeper than kMaxJsonDepth, anything after the value. It never throws.
// (nlohmann-json, which the window uses elsewhere, is not in the page's build.)

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace brax {

/// Deeper than any message of the room nests (a log's edges: 3 levels).
constexpr int kMaxJsonDepth = 6;
/// The largest whole number taken: 2^53 - 1, what a page's JavaScript holds exactly.
constexpr std::int64_t kMaxJsonNumber = (std::int64_t{1} << 53) - 1;

struct JsonMember;

struct JsonValue {
  enum class Type { null, boolean, number, string, array, object };
  Type type = Type::null;
  bool boolean = false;
  std::int64_t number = 0;
  std::string text;
  std::vector<JsonValue> items;                            // an array's
  std::vector<JsonMember> members;  // an object's, in the order written

  static JsonValue ofBool(bool value);
  static JsonValue ofNumber(std::int64_t value);
  static JsonValue ofString(std::string value);
  static JsonValue array();
  static JsonValue object();
  /// Appends to an array.
  JsonValue& add(JsonValue value);
  /// Appends a member to an object (the writer's order).
  JsonValue& set(std::string key, JsonValue value);

  /// The member of an object, or null when there is none (or this is no object).
  const JsonValue* member(std::string_view key) const;
  bool isString() const { return type == Type::string; }
  bool isNumber() const { return type == Type::number; }
  bool isArray() const { return type == Type::array; }
  bool isObject() const { return type == Type::object; }
  bool isBool() const { return type == Type::boolean; }
};

struct JsonMember {
  std::string key;
  JsonValue value;
};

/// The value of `text`, or nothing when it is not strictly one JSON value of these shapes.
std::optional<JsonValue> readJson(std::string_view text);
/// Compact JSON: no blanks; strings with ", \ and control characters escaped, other UTF-8 as it is.
std::string writeJson(const JsonValue& value);

}  // namespace brax
