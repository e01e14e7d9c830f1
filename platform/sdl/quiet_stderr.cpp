/*
 * Points the stderr descriptor at /dev/null for the object's lifetime and then restores it,
 * flushing before each switch so buffered text goes where it was meant.
 */
#include "platform/sdl/quiet_stderr.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

namespace brax {

QuietStderr::QuietStderr() : saved_(-1) {
  std::fflush(stderr);
  const int null = ::open("/dev/null", O_WRONLY);
  if (null < 0) return;
  saved_ = dup(STDERR_FILENO);
  if (saved_ >= 0) dup2(null, STDERR_FILENO);
  close(null);
}

QuietStderr::~QuietStderr() {
  if (saved_ < 0) return;
  std::fflush(stderr);
  dup2(saved_, STDERR_FILENO);
  close(saved_);
}

}  // namespace brax
