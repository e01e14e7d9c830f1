#include "platform/output/atomic_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <utility>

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

/// The folder for temporaries of outputs that are not regular files.
std::string temporaryFolder() {
  const char* folder = std::getenv("TMPDIR");
  return folder != nullptr && *folder != '\0' ? folder : "/tmp";
}

/// Copies the whole of `from` into the existing `to` (a pipe or a device),
/// opened for writing without being replaced.
bool copyInto(const std::string& from, const std::string& to, std::string& why) {
  std::FILE* in = std::fopen(from.c_str(), "rb");
  std::FILE* out = in != nullptr ? std::fopen(to.c_str(), "wb") : nullptr;
  bool ok = in != nullptr && out != nullptr;
  char buffer[1 << 14];
  while (ok) {
    const std::size_t n = std::fread(buffer, 1, sizeof buffer, in);
    if (n == 0) break;
    ok = std::fwrite(buffer, 1, n, out) == n;
  }
  ok = ok && std::ferror(in) == 0;
  if (!ok) why = std::strerror(errno);
  if (out != nullptr && std::fclose(out) != 0 && ok) {
    ok = false;
    why = std::strerror(errno);
  }
  if (in != nullptr) std::fclose(in);
  return ok;
}
}  // namespace

bool AtomicFile::open(const std::string& path, std::string& error) {
  discard();
  path_ = path;
  struct stat info {};
  const bool exists = ::stat(path.c_str(), &info) == 0;
  if (exists && S_ISDIR(info.st_mode)) {
    // Checked first so the message says why rather than rename's EISDIR at the end.
    error = cannotWrite(path, "it is a directory");
    return false;
  }
  // A pipe or a device is written into at commit, never replaced by a file.
  intoExisting_ = exists && !S_ISREG(info.st_mode);
  // A short name of our own, so a target name at the length limit still has room.
  std::string temporary = (intoExisting_ ? temporaryFolder() : folderOf(path)) + "/.brax-XXXXXX";
  const int fd = mkstemp(temporary.data());
  if (fd < 0) {
    error = cannotWrite(path, std::strerror(errno));
    return false;
  }
  fchmod(fd, 0644);  // mkstemp makes the file private; an output file is an ordinary one
  file_ = fdopen(fd, "wb");
  if (file_ == nullptr) {
    error = cannotWrite(path, std::strerror(errno));
    ::close(fd);
    unlink(temporary.c_str());
    return false;
  }
  temporary_ = std::move(temporary);
  return true;
}

bool AtomicFile::commit(std::string& error) {
  if (file_ == nullptr) {
    error = cannotWrite(path_, "not open");
    return false;
  }
  bool ok = std::fflush(file_) == 0 && std::ferror(file_) == 0;
  std::string why = ok ? "" : std::strerror(errno);
  if (std::fclose(file_) != 0 && ok) {
    ok = false;
    why = std::strerror(errno);
  }
  file_ = nullptr;
  if (ok && intoExisting_) {
    ok = copyInto(temporary_, path_, why);
    unlink(temporary_.c_str());
  } else if (ok && std::rename(temporary_.c_str(), path_.c_str()) != 0) {
    ok = false;
    why = std::strerror(errno);
  }
  if (!ok) {
    unlink(temporary_.c_str());
    temporary_.clear();
    error = cannotWrite(path_, why);
    return false;
  }
  temporary_.clear();
  return true;
}

void AtomicFile::discard() {
  if (file_ != nullptr) {
    std::fclose(file_);
    file_ = nullptr;
  }
  if (!temporary_.empty()) {
    unlink(temporary_.c_str());
    temporary_.clear();
  }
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

}  // namespace brax
