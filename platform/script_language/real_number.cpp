/*
 * Checks the spelling of a number by hand before strtod converts it, because strtod alone would
 * also take leading blanks, "inf", "nan" and hex.
 */
#include "platform/script_language/real_number.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <string>

namespace brax {

std::errc parseReal(std::string_view text, double& value, bool& whole) {
  std::size_t i = 0;
  const auto digits = [&] {
    const std::size_t start = i;
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) ++i;
    return i - start;
  };
  if (i < text.size() && text[i] == '-') ++i;
  std::size_t mantissa = digits();
  if (i < text.size() && text[i] == '.') {
    ++i;
    mantissa += digits();
  }
  if (mantissa > 0 && i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    // An exponent without digits spoils the number: "1e" is refused.
    if (digits() == 0) mantissa = 0;
  }
  whole = mantissa > 0 && i == text.size();
  if (!whole) return std::errc::invalid_argument;
  // strtod needs a terminating NUL, which a string_view does not promise.
  const std::string copy(text);
  errno = 0;
  value = std::strtod(copy.c_str(), nullptr);
  // ERANGE alone is not enough, as a denormal may set it too.
  const bool outOfRange = errno == ERANGE && (value == 0.0 || std::isinf(value));
  return outOfRange ? std::errc::result_out_of_range : std::errc{};
}

bool tooCloseToZero(std::string_view text) {
  const std::string copy(text);
  return std::fabs(std::strtod(copy.c_str(), nullptr)) < 1.0;
}

}  // namespace brax
