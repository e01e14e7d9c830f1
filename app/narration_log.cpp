#include "app/narration_log.h"

#include <cstdio>

#include "platform/output/atomic_file.h"

namespace brax {

void NarrationLog::add(const std::string& line, double nowMs) {
  char time[32];
  std::snprintf(time, sizeof time, "%.3f ", nowMs / 1000.0);
  lines_.push_back(time + line);
}

bool NarrationLog::write(const std::string& path, std::string& error) const {
  return writeFileAtomically(path, error, [this, &path](std::FILE* file, std::string& why) {
    for (const std::string& line : lines_) {
      if (std::fputs(line.c_str(), file) < 0 || std::fputc('\n', file) < 0) {
        why = "cannot write " + path;
        return false;
      }
    }
    return true;
  });
}

}  // namespace brax
