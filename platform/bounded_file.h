#pragma once
// Reading a whole file from outside (a settings file, a script, a
// recording) with a limit on its size: a file larger than the limit is
// refused rather than read, and a pipe or a device, which has no size, is
// never read past one byte beyond it, so no file can make the program's
// memory grow without bound.

#include <cstddef>
#include <string>

namespace brax {

struct BoundedRead {
  enum class Outcome { read, missing, refused };
  Outcome outcome = Outcome::read;
  std::string text;  // the whole file, when read
  std::string why;   // when refused: "it is a folder", "larger than 64 KiB", or the system's reason
};

/// Reads the file at `path` whole, if it holds at most `mostBytes`.
BoundedRead readBoundedFile(const std::string& path, std::size_t mostBytes);

}  // namespace brax
