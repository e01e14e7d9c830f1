/*
 * Builds a file under a temporary name and renames it over the target once everything is written.
 * An AtomicFile goes from open to either commit or discard. A successful open sets file_ and
 * temporary_ together and both endings clear them, so a non-empty temporary_ marks a file that
 * still has to be renamed or removed. writeFileAtomically runs the whole sequence around a
 * callback.
 */
#include "platform/script/atomic_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace brax {

namespace {
std::string cannotWrite(const std::string& path, const std::string& why) {
  return "cannot write " + path + (why.empty() ? "" : ": " + why);
}
}  // namespace

bool AtomicFile::open(const std::string& path, std::string& error) {
  // Drops a file still open from an earlier call, before path_ changes.
  discard();
  path_ = path;
  struct stat info {};
  if (::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) {
    // Checked first so the message says why rather than rename's EISDIR at the end.
    error = cannotWrite(path, "it is a directory");
    return false;
  }
  // Beside the target, because rename cannot cross file systems.
  std::string temporary = path + ".XXXXXX";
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
  // Saved now, because fclose may overwrite errno.
  std::string why = ok ? "" : std::strerror(errno);
  if (std::fclose(file_) != 0 && ok) {
    ok = false;
    why = std::strerror(errno);
  }
  // The stream is gone after fclose even when that fails, so file_ is cleared either way and
  // discard cannot close it twice.
  file_ = nullptr;
  if (ok && std::rename(temporary_.c_str(), path_.c_str()) != 0) {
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
