#pragma once
// The narrator's lines for --narrate FILE: one line each, the program time
// in seconds first ("12.345 ANN's turn. ..."). They go into a temporary file
// beside FILE, which takes FILE's place when the run is over.

#include <string>

#include "platform/output/atomic_file.h"

namespace brax {

class NarrationLog {
 public:
  /// Opens the temporary before the run, so that a FILE that cannot be
  /// written stops it at once. Returns false with `error` naming the path.
  bool open(const std::string& path, std::string& error) { return file_.open(path, error); }
  /// Writes `line`, said at program time `nowMs`.
  void add(const std::string& line, double nowMs);
  /// Puts every line written into place. Returns false with `error` naming the path.
  bool commit(std::string& error) { return file_.commit(error); }

 private:
  AtomicFile file_;
};

}  // namespace brax
