#pragma once
// The narrator's lines kept for --narrate FILE: one line each, the program
// time in seconds first, written out when the run is over.

#include <string>
#include <vector>

namespace brax {

class NarrationLog {
 public:
  /// Keeps `line` said at `nowMs` as "12.345 line".
  void add(const std::string& line, double nowMs);
  const std::vector<std::string>& lines() const { return lines_; }
  /// Writes every line to `path` (replacing it only when the whole write
  /// succeeds). Returns false with `error` naming the path.
  bool write(const std::string& path, std::string& error) const;

 private:
  std::vector<std::string> lines_;
};

}  // namespace brax
