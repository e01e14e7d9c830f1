/*
 * Writes JSON text by hand: values become text first, and arrays and objects then join that text
 * without checking it.
 */
#include "app/coach/json_text.h"

#include <cmath>
#include <cstdio>

namespace brax::coach {

std::string jsonString(const std::string& text) {
  std::string out = "\"";
  for (const char c : text) {
    // As a signed char, a byte from 0x80 up would be negative and wrongly escaped as a control
    // character; here it passes through unchanged.
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (byte < 0x20) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
      out += escaped;
    } else {
      out += c;
    }
  }
  return out + "\"";
}

std::string jsonNumber(double value) {
  // JSON has no way to write NaN or infinity.
  if (!std::isfinite(value)) return "null";
  char text[40];
  std::snprintf(text, sizeof text, "%.12g", value);
  return text;
}

std::string jsonBool(bool value) { return value ? "true" : "false"; }

std::string jsonArray(const std::vector<std::string>& values) {
  std::string out = "[";
  for (std::size_t i = 0; i < values.size(); ++i) out += (i > 0 ? "," : "") + values[i];
  return out + "]";
}

JsonObject& JsonObject::field(const std::string& name, const std::string& written) {
  // A body that already holds a field needs a comma first, so none leads or trails.
  if (!body_.empty()) body_ += ",";
  body_ += jsonString(name) + ":" + written;
  return *this;
}

}  // namespace brax::coach
