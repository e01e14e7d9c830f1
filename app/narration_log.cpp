#include "app/narration_log.h"

#include <cstdio>

namespace brax {

void NarrationLog::add(const std::string& line, double nowMs) {
  // A failed write shows at commit, which then fails and names the file.
  if (file_.file() != nullptr) std::fprintf(file_.file(), "%.3f %s\n", nowMs / 1000.0, line.c_str());
}

}  // namespace brax
