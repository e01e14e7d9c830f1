#include "app/recording/recording_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/output/atomic_file.h"

namespace brax {

std::unique_ptr<RecordingFile> RecordingFile::create(const std::string& path, const std::string& header,
                                                     std::string& error) {
  AtomicFile file;
  if (!file.open(path, error)) return nullptr;
  if (std::fwrite(header.data(), 1, header.size(), file.file()) != header.size()) {
    error = path + ": " + std::strerror(errno);
    return nullptr;
  }
  if (!file.commit(error)) return nullptr;
  const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
  if (fd < 0) {
    error = path + ": " + std::strerror(errno);
    return nullptr;
  }
  return std::unique_ptr<RecordingFile>(new RecordingFile(path, fd, static_cast<long long>(header.size())));
}

RecordingFile::~RecordingFile() {
  if (fd_ < 0) return;
  ::fdatasync(fd_);
  ::close(fd_);
}

bool RecordingFile::append(const std::string& lines, std::string& error) {
  std::size_t done = 0;
  while (done < lines.size()) {
    const ssize_t wrote = ::write(fd_, lines.data() + done, lines.size() - done);
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote <= 0) {
      error = path_ + ": " + std::strerror(wrote < 0 ? errno : ENOSPC);
      // Never leave part of a line: cut back to the last whole one.
      if (done > 0 && ::ftruncate(fd_, size_) != 0) error += " (and the file could not be cut back)";
      return false;
    }
    done += static_cast<std::size_t>(wrote);
  }
  size_ += static_cast<long long>(lines.size());
  const auto now = std::chrono::steady_clock::now();
  if (now - lastSync_ >= kSyncEvery) {
    ::fdatasync(fd_);
    lastSync_ = now;
  }
  return true;
}

}  // namespace brax
