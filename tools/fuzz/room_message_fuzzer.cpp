// Fuzzes what a room's machine makes of the messages it receives: any bytes
// are read strictly or refused, and an opener's session takes them without
// a crash, a hang, a leak or an exception.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "tools/random_play/room_message_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view payload(reinterpret_cast<const char*>(data), size);
  if (const auto fault = brax::robustness::roomMessageFault(payload)) {
    std::fprintf(stderr, "room message: %s\n", fault->c_str());
    std::abort();
  }
  return 0;
}
