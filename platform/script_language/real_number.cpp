#include "platform/script_language/real_number.h"

#include <cctype>
#include <cmath>
#include <string>

#include "platform/script_language/nearest_double.h"

namespace brax {

std::errc parseReal(std::string_view text, double& value, bool& whole) {
  std::size_t i = 0;
  bool nonZero = false;  // whether a digit of the mantissa is not 0
  const auto digits = [&](bool mantissa) {
    const std::size_t start = i;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
      if (mantissa && text[i] != '0') nonZero = true;
    }
    return i - start;
  };
  if (i < text.size() && text[i] == '-') ++i;
  std::size_t mantissa = digits(true);
  if (i < text.size() && text[i] == '.') {
    ++i;
    mantissa += digits(true);
  }
  if (mantissa > 0 && i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    if (digits(false) == 0) mantissa = 0;
  }
  whole = mantissa > 0 && i == text.size();
  if (!whole) return std::errc::invalid_argument;
  value = nearestDouble(std::string(text));
  // Out of range: too large to hold, or too close to 0 to be anything but 0 (a denormal is a value).
  const bool outOfRange = std::isinf(value) || (value == 0.0 && nonZero);
  return outOfRange ? std::errc::result_out_of_range : std::errc{};
}

bool tooCloseToZero(std::string_view text) { return std::fabs(nearestDouble(std::string(text))) < 1.0; }

}  // namespace brax
