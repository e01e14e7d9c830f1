#pragma once
// The few pieces of JSON text the coach writes, by hand so that the page's
// build needs no JSON library: strings escaped, numbers that read back.

#include <string>
#include <vector>

namespace brax::coach {

/// `text` as a JSON string, quotes included; control characters escaped.
std::string jsonString(const std::string& text);
/// A finite number with enough digits to read back; null for NaN or infinity.
std::string jsonNumber(double value);
std::string jsonBool(bool value);
/// "[a,b,c]" of already written values.
std::string jsonArray(const std::vector<std::string>& values);

/// An object written field by field: `{"a":1,"b":"x"}`.
class JsonObject {
 public:
  JsonObject& field(const std::string& name, const std::string& written);
  JsonObject& text(const std::string& name, const std::string& value) { return field(name, jsonString(value)); }
  JsonObject& number(const std::string& name, double value) { return field(name, jsonNumber(value)); }
  JsonObject& whole(const std::string& name, long long value) { return field(name, std::to_string(value)); }
  JsonObject& flag(const std::string& name, bool value) { return field(name, jsonBool(value)); }
  std::string str() const { return "{" + body_ + "}"; }

 private:
  std::string body_;
};

}  // namespace brax::coach
