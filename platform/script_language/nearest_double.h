#pragma once
// The double nearest to a decimal number, the one conversion of the script
// language's real numbers. Natively C's strtod does it (nearest_double.cpp);
// the page's program has the browser's own reader do it instead
// (platform/web/nearest_double.cpp), which rounds the same way, since
// strtod would bring C's 128-bit arithmetic into the page.

#include <string>

namespace brax {

/// The double nearest to `decimal`, a number in from_chars' general form
/// (an optional '-', digits with an optional point, an optional exponent) as
/// its caller has checked, ties to even. A number too large to hold gives
/// an infinity of its sign, one too close to 0 gives 0.
double nearestDouble(const std::string& decimal);

}  // namespace brax
