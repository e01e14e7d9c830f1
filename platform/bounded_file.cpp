/*
 * Reads a file into memory up to a byte limit, reporting a missing file apart from a refused one,
 * which carries a reason. Size is tested twice: from fstat before reading, then by the bytes that
 * really arrive.
 */
#include "platform/bounded_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>

namespace brax {

namespace {

// Picks the largest unit that divides evenly: 65536 gives 64 KiB, 1536 stays 1536 bytes.
std::string sizeName(std::size_t bytes) {
  constexpr std::size_t kKiB = 1024;
  constexpr std::size_t kMiB = 1024 * kKiB;
  if (bytes % kMiB == 0) return std::to_string(bytes / kMiB) + " MiB";
  if (bytes % kKiB == 0) return std::to_string(bytes / kKiB) + " KiB";
  return std::to_string(bytes) + " bytes";
}

BoundedRead refused(std::string why) {
  BoundedRead read;
  read.outcome = BoundedRead::Outcome::refused;
  read.why = std::move(why);
  return read;
}

}  // namespace

BoundedRead readBoundedFile(const std::string& path, std::size_t mostBytes) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    if (errno == ENOENT) return {BoundedRead::Outcome::missing, {}, {}};
    return refused(errno == ELOOP ? "it is a link in a loop" : std::strerror(errno));
  }
  // Closes the descriptor on every return below.
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};
  struct stat info {};
  if (::fstat(fd, &info) != 0) return refused(std::strerror(errno));
  if (S_ISDIR(info.st_mode)) return refused("it is a folder");
  const std::string tooBig = "larger than " + sizeName(mostBytes);
  // Only a regular file is judged by st_size; other kinds go on to the counted loop.
  if (S_ISREG(info.st_mode) && static_cast<unsigned long long>(info.st_size) > mostBytes) return refused(tooBig);
  BoundedRead read;
  std::array<char, 65536> buffer{};
  // At exactly mostBytes one more read runs, to tell the end of the file from further data.
  while (read.text.size() <= mostBytes) {
    const ssize_t got = ::read(fd, buffer.data(), buffer.size());
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return refused(std::strerror(errno));
    if (got == 0) break;
    read.text.append(buffer.data(), static_cast<std::size_t>(got));
  }
  if (read.text.size() > mostBytes) return refused(tooBig);  // a file that grew, or a pipe
  return read;
}

}  // namespace brax
