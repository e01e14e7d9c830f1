#include "platform/script_language/nearest_double.h"

#include <cstdlib>

namespace brax {

// The program never changes the C locale, so the point is '.'.
double nearestDouble(const std::string& decimal) { return std::strtod(decimal.c_str(), nullptr); }

}  // namespace brax
