#pragma once
// Writing an output file so that a failure never leaves it half-written: the
// content goes to a temporary file beside it, which is renamed into place.

#include <cstdio>
#include <functional>
#include <string>

namespace brax {

/// A temporary file beside `path` that becomes `path` only on commit. Until
/// then (and whenever anything fails) `path` is left as it was; a file that
/// is destroyed without a commit removes its temporary. A path that is a pipe
/// or a device is kept: the content is written into it at commit.
class AtomicFile {
 public:
  AtomicFile() = default;
  AtomicFile(const AtomicFile&) = delete;
  AtomicFile& operator=(const AtomicFile&) = delete;
  ~AtomicFile() { discard(); }

  /// Creates the temporary. Returns false with `error` naming `path`.
  bool open(const std::string& path, std::string& error);
  /// The temporary, open for binary writing; null when not open.
  std::FILE* file() const { return file_; }
  /// Flushes, closes and renames the temporary to the path. On failure
  /// (including any earlier failed write) the temporary is removed and
  /// `error` names the path and the cause.
  bool commit(std::string& error);
  /// Removes the temporary; the path is left as it was.
  void discard();
  const std::string& path() const { return path_; }

 private:
  std::string path_;
  std::string temporary_;
  std::FILE* file_ = nullptr;
  bool intoExisting_ = false;  // the path is a pipe or device, written into at commit
};

/// Calls `write` with a temporary file in the target's folder and renames it
/// to `path` when `write` and the close succeed. On any failure the temporary
/// is removed, `path` is left as it was, and `error` names what went wrong.
bool writeFileAtomically(const std::string& path, std::string& error,
                         const std::function<bool(std::FILE*, std::string&)>& write);

}  // namespace brax
