// Fuzzes the script language's parser: any bytes either give a script whose
// every step is within the language's ranges, or are refused with a message
// that names the script and the line. Never a crash, a hang or a leak.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "tools/random_play/script_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (const auto fault = brax::robustness::scriptParseFault(text, "fuzz.script")) {
    std::fprintf(stderr, "script parser: %s\n", fault->c_str());
    std::abort();
  }
  return 0;
}
