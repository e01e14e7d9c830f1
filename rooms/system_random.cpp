/*
 * Fills a buffer from the operating system's generator, piece by piece because one call may give
 * less than the whole. A failure other than an interrupted getrandom ends the program, so no
 * caller gets a partly filled buffer.
 */
#include "rooms/system_random.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#ifdef __EMSCRIPTEN__
#include <unistd.h>
#else
#include <sys/random.h>
#endif

namespace brax {

namespace {
[[noreturn]] void noGenerator(int error) {
  std::fprintf(stderr, "brax: room: the system's random generator cannot be read: %s\n", std::strerror(error));
  std::exit(1);
}
}  // namespace

void systemRandomBytes(std::uint8_t* out, std::size_t size) {
#ifdef __EMSCRIPTEN__
  // getentropy gives at most 256 bytes a call.
  for (std::size_t done = 0; done < size;) {
    const std::size_t piece = size - done < 256 ? size - done : 256;
    if (getentropy(out + done, piece) != 0) noGenerator(errno);
    done += piece;
  }
#else
  for (std::size_t done = 0; done < size;) {
    const ssize_t got = getrandom(out + done, size - done, 0);
    if (got < 0) {
      // Interrupted by a signal before giving any bytes: done is unchanged, so the same stretch is
      // asked for again.
      if (errno == EINTR) continue;
      noGenerator(errno);
    }
    done += static_cast<std::size_t>(got);
  }
#endif
}

}  // namespace brax
