#pragma once
// Outputs of a headless run that would write over the script or over each
// other, refused before anything runs.

#include <string>
#include <vector>

namespace brax {

/// One file a run writes, and how the command line or script names it.
struct NamedOutput {
  std::string path;
  std::string source;  // "--audio-out", or "FILE:LINE: shot" for a script line
  /// Shots and states may share a file (a later one overwrites an earlier
  /// one, as the script asks); the other outputs may not share one.
  bool mayShare = false;
};

/// Whether two paths name one file: the same file once links are followed,
/// or the same name in the same folder for one that does not exist yet.
/// Pipes and devices never count, as nothing replaces them.
bool sameOutputFile(const std::string& a, const std::string& b);

/// Returns false with `error` set to one line when an output is the script
/// itself, or an output that may not share its file shares it with another.
bool checkOutputPaths(const std::string& scriptPath, const std::vector<NamedOutput>& outputs, std::string& error);

}  // namespace brax
