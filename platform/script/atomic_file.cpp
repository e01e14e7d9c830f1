#include "platform/script/atomic_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace brax {

bool writeFileAtomically(const std::string& path, std::string& error,
                         const std::function<bool(std::FILE*, std::string&)>& write) {
  std::string temporary = path + ".XXXXXX";
  int fd = mkstemp(temporary.data());
  if (fd < 0) {
    error = "cannot write " + path + ": " + std::strerror(errno);
    return false;
  }
  fchmod(fd, 0644);  // mkstemp makes the file private; an output file is an ordinary one
  std::FILE* out = fdopen(fd, "wb");
  if (out == nullptr) {
    error = "cannot write " + path + ": " + std::strerror(errno);
    close(fd);
    unlink(temporary.c_str());
    return false;
  }
  std::string writeError;
  bool ok = write(out, writeError);
  ok = (std::fflush(out) == 0) && ok;
  ok = (std::fclose(out) == 0) && ok;
  if (ok && std::rename(temporary.c_str(), path.c_str()) != 0) {
    writeError = std::strerror(errno);
    ok = false;
  }
  if (!ok) {
    unlink(temporary.c_str());
    error = "cannot write " + path + (writeError.empty() ? "" : ": " + writeError);
    return false;
  }
  return true;
}

}  // namespace brax
