#include "platform/output/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>

#include "platform/output/temporary_names.h"

namespace brax {

namespace {

std::string cannotWrite(const std::string& path, const std::string& why) {
  return "cannot write " + path + (why.empty() ? "" : ": " + why);
}

/// The folder a path names a file in ("." for a bare name).
std::string folderOf(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

/// The folder for temporaries of outputs that are written into.
std::string temporaryFolder() {
  const char* folder = std::getenv("TMPDIR");
  return folder != nullptr && *folder != '\0' ? folder : "/tmp";
}

/// Whether an absolute path lies in /dev or /proc, whose entries are devices
/// and views of processes: written into, never replaced.
bool inSystemFolder(const std::string& path) {
  const std::string normal = std::filesystem::path(path).lexically_normal().string();
  for (const char* folder : {"/dev", "/proc"}) {
    const std::size_t length = std::strlen(folder);
    if (normal.compare(0, length, folder) == 0 && (normal.size() == length || normal[length] == '/')) return true;
  }
  return false;
}

std::string absoluteOf(const std::string& path) {
  if (!path.empty() && path[0] == '/') return path;
  std::error_code ignored;
  return (std::filesystem::current_path(ignored) / path).string();
}

/// The mode the umask leaves of 0666, which a new file made by open() gets.
mode_t newFileMode() {
  static const mode_t mode = [] {
    const mode_t mask = ::umask(0);  // there is no call that only reads it
    ::umask(mask);
    return static_cast<mode_t>(0666 & ~mask);
  }();
  return mode;
}

/// A nameless file in `folder` (O_TMPFILE); -1 where the kernel, the file
/// system or a missing /proc (needed to give it a name later) do not allow it.
int namelessFile(const std::string& folder) {
  if (::access("/proc/self/fd", X_OK) != 0) return -1;
  return ::open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0666);  // the umask applies, as to any new file
}

/// A hidden name in `folder` that is new with high probability; a clash is
/// retried by the caller.
std::string hiddenName(const std::string& folder) {
  static std::atomic<unsigned long long> counter{0};
  const auto ticks = static_cast<unsigned long long>(std::chrono::steady_clock::now().time_since_epoch().count());
  constexpr unsigned long long kSpread = 0x9E3779B97F4A7C15ull;  // 2^64 / golden ratio: consecutive counts far apart
  unsigned long long value = ticks ^ (static_cast<unsigned long long>(::getpid()) << 32) ^ (counter++ * kSpread);
  constexpr char kDigits[] = "abcdefghijklmnopqrstuvwxyz0123456789";
  std::string name = folder + "/.brax-";
  for (int i = 0; i < 6; ++i) {
    name += kDigits[value % 36];
    value /= 36;
  }
  return name;
}

bool writeAll(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t n = ::write(fd, data, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    data += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace

bool AtomicFile::open(const std::string& path, std::string& error, Temporary temporary) {
  discard();
  path_ = path;
  target_ = path;
  intoExisting_ = false;
  std::string why;
  struct stat link {};
  struct stat info {};
  const bool named = !path.empty() && ::lstat(path.c_str(), &link) == 0;
  const bool exists = named && ::stat(path.c_str(), &info) == 0;
  if (named && !exists && S_ISLNK(link.st_mode)) {
    error = cannotWrite(path, errno == ELOOP ? "it is a link in a loop" : "it is a link to a missing file");
    return false;
  }
  if (exists && S_ISDIR(info.st_mode)) {
    // Checked first so the message says why rather than rename's EISDIR at the end.
    error = cannotWrite(path, "it is a directory");
    return false;
  }
  if (exists && ::access(path.c_str(), W_OK) != 0) {
    error = cannotWrite(path, std::strerror(errno));  // as a shell's `>` refuses it
    return false;
  }
  // Through links to the file itself; a link that leads nowhere a path can
  // name (an open pipe under /proc/self/fd) is one to write into.
  std::string resolved = path;
  if (exists && S_ISLNK(link.st_mode)) {
    const std::unique_ptr<char, decltype(&std::free)> real(::realpath(path.c_str(), nullptr), &std::free);
    resolved = real ? real.get() : "";
  }
  intoExisting_ = (exists && !S_ISREG(info.st_mode)) || resolved.empty() || inSystemFolder(absoluteOf(path)) ||
                  inSystemFolder(absoluteOf(resolved));
  const bool opened = intoExisting_ ? openWritingInto(why)
                                    : openReplacing(resolved, exists, exists ? info.st_mode & 07777 : newFileMode(),
                                                    temporary, why);
  if (!opened) {
    discard();
    error = cannotWrite(path, why);
    return false;
  }
  // The owner is kept where that is allowed (root, or a group of one's own);
  // elsewhere the file becomes this user's, as any file one writes anew.
  if (exists && !intoExisting_ && ::fchown(fd_, info.st_uid, info.st_gid) != 0 && errno != EPERM) {
    error = cannotWrite(path, std::strerror(errno));
    discard();
    return false;
  }
  file_ = ::fdopen(fd_, "w+b");
  if (file_ == nullptr) {
    error = cannotWrite(path, std::strerror(errno));
    ::close(fd_);
    fd_ = -1;
    discard();
    return false;
  }
  return true;
}

bool AtomicFile::openReplacing(const std::string& target, bool exists, unsigned int mode, Temporary temporary,
                               std::string& why) {
  target_ = target;
  const std::string folder = folderOf(target);
  fd_ = temporary == Temporary::namelessWherePossible ? namelessFile(folder) : -1;
  if (fd_ < 0) {
    // A short name of our own, so a target name at the length limit still has room.
    std::string name = folder + "/.brax-XXXXXX";
    fd_ = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd_ < 0) {
      why = std::strerror(errno);
      return false;
    }
    name_ = name;
    guardSlot_ = guardTemporaryName(name_);
    exists = true;  // mkstemp's mode 0600 is replaced below in either case
  }
  if (exists && ::fchmod(fd_, static_cast<mode_t>(mode)) != 0) {
    why = std::strerror(errno);
    return false;
  }
  return true;
}

bool AtomicFile::openWritingInto(std::string& why) {
  const std::string folder = temporaryFolder();
  fd_ = namelessFile(folder);
  if (fd_ >= 0) return true;
  std::string name = folder + "/.brax-XXXXXX";
  fd_ = ::mkostemp(name.data(), O_CLOEXEC);
  if (fd_ < 0) {
    why = std::string("its temporary cannot be made in ") + folder + " (TMPDIR): " + std::strerror(errno);
    return false;
  }
  ::unlink(name.c_str());  // only the descriptor is needed
  return true;
}

bool AtomicFile::commit(std::string& error) {
  if (file_ == nullptr) {
    error = cannotWrite(path_, "not open");
    return false;
  }
  bool ok = std::fflush(file_) == 0 && std::ferror(file_) == 0;
  std::string why = ok ? "" : std::strerror(errno);
  if (ok) ok = intoExisting_ ? copyInto(why) : replace(why);
  if (std::fclose(file_) != 0 && ok) {
    ok = false;
    why = std::strerror(errno);
  }
  file_ = nullptr;
  fd_ = -1;
  if (ok && !name_.empty()) {
    if (std::rename(name_.c_str(), target_.c_str()) == 0) {
      forgetName();
    } else {
      ok = false;
      why = std::strerror(errno);
    }
  }
  if (!ok) {
    discard();
    error = cannotWrite(path_, why);
    return false;
  }
  return true;
}

bool AtomicFile::replace(std::string& why) {
  if (!name_.empty()) return true;  // a named temporary: renamed by commit
  // A nameless one gets a hidden name beside the target first (a link cannot
  // replace a file), which is renamed over the target at once.
  const std::string descriptor = "/proc/self/fd/" + std::to_string(fd_);
  const std::string folder = folderOf(target_);
  constexpr int kTries = 100;  // a clash of random names is rare; many in a row mean something else is wrong
  for (int i = 0; i < kTries; ++i) {
    std::string name = hiddenName(folder);
    const int slot = guardTemporaryName(name);
    if (::linkat(AT_FDCWD, descriptor.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0) {
      name_ = std::move(name);
      guardSlot_ = slot;
      return true;
    }
    forgetTemporaryName(slot);
    if (errno != EEXIST) break;
  }
  why = std::strerror(errno);
  return false;
}

bool AtomicFile::copyInto(std::string& why) {
  const int out = ::open(target_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOCTTY | O_CLOEXEC, 0666);
  if (out < 0) {
    why = std::strerror(errno);
    return false;
  }
  bool ok = true;
  char buffer[1 << 16];
  for (off_t offset = 0; ok;) {
    const ssize_t n = ::pread(fd_, buffer, sizeof buffer, offset);
    if (n < 0 && errno == EINTR) continue;
    if (n == 0) break;
    ok = n > 0 && writeAll(out, buffer, static_cast<std::size_t>(n));
    offset += n;
  }
  if (!ok) why = std::strerror(errno);
  if (::close(out) != 0 && ok) {
    ok = false;
    why = std::strerror(errno);
  }
  return ok;
}

void AtomicFile::discard() {
  if (file_ != nullptr) {
    std::fclose(file_);
  } else if (fd_ >= 0) {
    ::close(fd_);
  }
  file_ = nullptr;
  fd_ = -1;
  if (!name_.empty()) ::unlink(name_.c_str());
  forgetName();
}

void AtomicFile::forgetName() {
  forgetTemporaryName(guardSlot_);
  guardSlot_ = -1;
  name_.clear();
}

bool writeFileAtomically(const std::string& path, std::string& error,
                         const std::function<bool(std::FILE*, std::string&)>& write) {
  AtomicFile file;
  if (!file.open(path, error)) return false;
  std::string writeError;
  if (!write(file.file(), writeError)) {
    file.discard();
    error = cannotWrite(path, writeError);
    return false;
  }
  return file.commit(error);
}

bool writeTextFileAtomically(const std::string& path, const std::string& text, std::string& error) {
  return writeFileAtomically(path, error, [&text](std::FILE* out, std::string& why) {
    if (std::fwrite(text.data(), 1, text.size(), out) == text.size()) return true;
    why = std::strerror(errno);
    return false;
  });
}

}  // namespace brax
