#include "app/output_paths.h"

#include <sys/stat.h>

#include <cstdlib>
#include <memory>
#include <optional>

namespace brax {

namespace {

/// What identifies the file a path names: its device and inode when it
/// exists, else its folder's real path and its name; nothing for a pipe or
/// a device, or a path whose folder cannot be found (writing it fails anyway).
std::optional<std::string> fileIdentity(const std::string& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) == 0) {
    if (!S_ISREG(info.st_mode)) return std::nullopt;
    return "file " + std::to_string(info.st_dev) + ":" + std::to_string(info.st_ino);
  }
  const std::size_t slash = path.find_last_of('/');
  const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
  const std::unique_ptr<char, decltype(&std::free)> real(::realpath(folder.c_str(), nullptr), &std::free);
  if (!real) return std::nullopt;
  return "name " + std::string(real.get()) + "/" + path.substr(slash == std::string::npos ? 0 : slash + 1);
}

}  // namespace

bool sameOutputFile(const std::string& a, const std::string& b) {
  const std::optional<std::string> first = fileIdentity(a);
  return first && first == fileIdentity(b);
}

bool checkOutputPaths(const std::string& scriptPath, const std::vector<NamedOutput>& outputs, std::string& error) {
  for (std::size_t i = 0; i < outputs.size(); ++i) {
    const NamedOutput& output = outputs[i];
    if (sameOutputFile(output.path, scriptPath)) {
      error = output.source + " " + output.path + " is the script itself";
      return false;
    }
    for (std::size_t j = 0; j < i; ++j) {
      const NamedOutput& earlier = outputs[j];
      if ((output.mayShare && earlier.mayShare) || !sameOutputFile(output.path, earlier.path)) continue;
      error = output.source + " " + output.path + " is also the file of " + earlier.source + " " + earlier.path;
      return false;
    }
  }
  return true;
}

}  // namespace brax
