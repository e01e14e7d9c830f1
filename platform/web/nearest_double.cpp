// The page's program reads a decimal number with the browser's own reader:
// JavaScript's Number() gives the nearest double, ties to even, as strtod
// does (an infinity when too large, 0 when too close to 0), and costs the
// page nothing, where strtod brings C's 128-bit arithmetic (about 3 KB of
// the gzipped wasm). The script language's tests hold the native reader to
// the same cases, and the page's test holds this one to the script host.
#include "platform/script_language/nearest_double.h"

#include <emscripten.h>

namespace {
EM_JS(double, braxNearestDouble, (const char* decimal), { return Number(UTF8ToString(decimal)); });
}  // namespace

namespace brax {

double nearestDouble(const std::string& decimal) { return braxNearestDouble(decimal.c_str()); }

}  // namespace brax
