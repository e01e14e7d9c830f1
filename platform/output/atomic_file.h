#pragma once
// Writing an output file so that a failure never leaves it half-written and
// an ended run leaves no temporary behind.
//
// A path that names a regular file, or nothing yet, is replaced whole: the
// content goes to a temporary in the same folder, which takes the path's
// place at commit. The temporary has no name until then where the file
// system allows it (O_TMPFILE), else a hidden `.brax-XXXXXX` name that is
// removed on failure and when SIGINT, SIGTERM, SIGHUP or SIGPIPE ends the
// process. A link to a regular file replaces the file it links to, never the
// link. A new file gets the mode the umask leaves of 0666; a replaced file
// keeps its mode (and its owner where that may be kept). A file that may not
// be written is refused, as a shell's `>` would refuse it.
//
// A path that is or leads to anything else (a pipe, a device, a terminal, an
// open descriptor such as /dev/stdout), or any path in /dev or /proc, is
// written into at commit, never replaced; until then the content waits in a
// nameless temporary in TMPDIR (or /tmp).

#include <cstdio>
#include <functional>
#include <string>

namespace brax {

class AtomicFile {
 public:
  /// Whether the temporary may be a nameless one; a test asks for the named
  /// one to check what removes it.
  enum class Temporary { namelessWherePossible, named };

  AtomicFile() = default;
  AtomicFile(const AtomicFile&) = delete;
  AtomicFile& operator=(const AtomicFile&) = delete;
  ~AtomicFile() { discard(); }

  /// Checks the path and creates the temporary. Returns false with `error`
  /// naming `path` and the cause.
  bool open(const std::string& path, std::string& error, Temporary temporary = Temporary::namelessWherePossible);
  /// The temporary, open for binary writing and seeking; null when not open.
  std::FILE* file() const { return file_; }
  /// Flushes the temporary and puts its content in place. On failure
  /// (including any earlier failed write) the temporary is removed and
  /// `error` names the path and the cause.
  bool commit(std::string& error);
  /// Removes the temporary; the path is left as it was.
  void discard();
  const std::string& path() const { return path_; }

 private:
  bool openReplacing(const std::string& target, bool exists, unsigned int mode, Temporary temporary,
                     std::string& why);
  bool openWritingInto(std::string& why);
  bool replace(std::string& why);
  bool copyInto(std::string& why);
  void forgetName();

  std::string path_;    // as given, for messages
  std::string target_;  // the file replaced at commit (links followed), or the path written into
  std::string name_;    // the temporary's name while it has one
  int guardSlot_ = -1;  // its slot among the names removed on a signal
  int fd_ = -1;
  std::FILE* file_ = nullptr;
  bool intoExisting_ = false;  // written into at commit, not replaced
};

/// Calls `write` with the temporary and commits it when `write` succeeds.
/// On any failure nothing is left behind, `path` is left as it was, and
/// `error` names what went wrong.
bool writeFileAtomically(const std::string& path, std::string& error,
                         const std::function<bool(std::FILE*, std::string&)>& write);

/// Writes `text` as the whole of the file at `path`, as writeFileAtomically does.
bool writeTextFileAtomically(const std::string& path, const std::string& text, std::string& error);

}  // namespace brax
