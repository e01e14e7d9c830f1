/*
 * Trace lines go to stderr only while the environment variable exists, even with an empty value;
 * changes after the first check go unnoticed.
 */
#include "platform/sdl/trace.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace brax {

bool tracing() {
  static const bool on = std::getenv("BRAX_TRACE_PRESENT") != nullptr;
  return on;
}

void trace(const char* what) {
  if (!tracing()) return;
  const auto since = std::chrono::system_clock::now().time_since_epoch();
  std::fprintf(stderr, "brax-trace %s %.3f\n", what, std::chrono::duration<double, std::milli>(since).count());
}

}  // namespace brax
