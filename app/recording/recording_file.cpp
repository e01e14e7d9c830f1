#include "app/recording/recording_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace brax {

namespace {

std::string failure(const std::string& path, int error) {
  if (error == ELOOP) return path + ": it is a link in a loop";
  return path + ": " + std::strerror(error);
}

/// Writes all of `data`, retrying an interrupted or short write; how much was written.
std::size_t writeAll(int fd, const char* data, std::size_t size, int& error) {
  std::size_t done = 0;
  while (done < size) {
    const ssize_t wrote = ::write(fd, data + done, size - done);
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote <= 0) {
      error = wrote < 0 ? errno : ENOSPC;
      break;
    }
    done += static_cast<std::size_t>(wrote);
  }
  return done;
}

}  // namespace

std::string RecordingFile::refusal(const std::string& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode) || info.st_size == 0) return {};
  return path + " already holds " + std::to_string(info.st_size) +
         " bytes; remove it first, or record to another name (a recording is never written over)";
}

std::string RecordingFile::unwritable(const std::string& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) == 0) return ::access(path.c_str(), W_OK) == 0 ? "" : failure(path, errno);
  const int why = errno;
  if (why != ENOENT) return failure(path, why);
  if (::lstat(path.c_str(), &info) == 0) return path + ": it is a link to a missing file";
  const std::size_t slash = path.find_last_of('/');
  const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
  return ::access(folder.c_str(), W_OK | X_OK) == 0 ? "" : failure(path, errno);
}

std::unique_ptr<RecordingFile> RecordingFile::create(const std::string& path, const std::string& header,
                                                     std::string& error) {
  constexpr int kFlags = O_WRONLY | O_APPEND | O_NOCTTY | O_CLOEXEC;
  // A new file first, so that one made here is known and removed on failure;
  // O_EXCL also refuses to make a file at the end of a link to nothing.
  bool made = true;
  int fd = ::open(path.c_str(), kFlags | O_CREAT | O_EXCL, 0666);
  if (fd < 0 && errno == EEXIST) {
    made = false;
    fd = ::open(path.c_str(), kFlags);
  }
  if (fd < 0) {
    error = errno == ENOENT && !made ? path + ": it is a link to a missing file" : failure(path, errno);
    return nullptr;
  }
  struct stat info {};
  if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0) {
    // It was filled between the check before the window opened and now.
    ::close(fd);
    error = refusal(path);
    if (error.empty()) error = path + ": it changed while the window opened";
    return nullptr;
  }
  int why = 0;
  if (writeAll(fd, header.data(), header.size(), why) != header.size()) {
    error = failure(path, why);
    ::close(fd);
    if (made) ::unlink(path.c_str());
    return nullptr;
  }
  return std::unique_ptr<RecordingFile>(new RecordingFile(path, fd, static_cast<long long>(header.size())));
}

RecordingFile::RecordingFile(std::string path, int fd, long long size)
    : path_(std::move(path)), fd_(fd), size_(size), syncer_([this] { syncWhenDue(); }) {}

RecordingFile::~RecordingFile() {
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    closing_ = true;
  }
  wake_.notify_one();
  syncer_.join();
  ::fdatasync(fd_);
  ::close(fd_);
}

void RecordingFile::syncWhenDue() {
  std::unique_lock<std::mutex> lock(mutex_);
  auto lastSync = std::chrono::steady_clock::now() - kSyncEvery;
  for (;;) {
    wake_.wait(lock, [this] { return closing_ || synced_ < size_; });
    if (closing_) return;
    // At most one sync every kSyncEvery, so a burst of writes costs one.
    if (wake_.wait_until(lock, lastSync + kSyncEvery, [this] { return closing_; })) return;
    const long long written = size_;
    lock.unlock();
    ::fdatasync(fd_);  // a pipe or a device has nothing to sync: its error is no failure
    lastSync = std::chrono::steady_clock::now();
    lock.lock();
    synced_ = written;
  }
}

long long RecordingFile::size() const {
  const std::lock_guard<std::mutex> lock(mutex_);
  return size_;
}

long long RecordingFile::syncedSize() const {
  const std::lock_guard<std::mutex> lock(mutex_);
  return synced_;
}

bool RecordingFile::append(const std::string& lines, std::string& error) {
  int why = 0;
  const std::size_t wrote = writeAll(fd_, lines.data(), lines.size(), why);
  if (wrote != lines.size()) {
    error = failure(path_, why);
    // Never leave part of a line: cut back to the last whole one.
    if (wrote > 0 && ::ftruncate(fd_, size()) != 0) error += " (and the file could not be cut back)";
    return false;
  }
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    size_ += static_cast<long long>(lines.size());
  }
  wake_.notify_one();
  return true;
}

}  // namespace brax
