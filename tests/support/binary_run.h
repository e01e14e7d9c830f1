#pragma once
// Runs the real brax binary in a folder of its own and keeps what it said.

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support/temp_folder.h"

namespace brax::testing {

struct BinaryOutcome {
  int exitCode = -1;  // -1 when killed by a signal (a crash)
  std::string out;
  std::string err;
};

inline std::string shellQuoted(const std::string& word) {
  std::string q = "'";
  for (char c : word) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

inline std::string fileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

/// Runs brax with `args` inside `folder`, with `environment` before the
/// command (variables, or a prefix such as `runuser -u nobody --`). What it prints is kept beside the folder, outside its listing.
/// Its settings file is the folder's own (`config/brax/settings.conf`), so a
/// test never reads or changes the settings of whoever runs it.
inline BinaryOutcome runBrax(const TempFolder& folder, const std::vector<std::string>& args,
                             const std::string& environment = "") {
  const std::string outPath = folder.path() + ".out";
  const std::string errPath = folder.path() + ".err";
  std::string command = "cd " + shellQuoted(folder.path()) + " && export XDG_CONFIG_HOME=" +
                        shellQuoted(folder.path() + "/config") + " && " + environment + " " + shellQuoted(BRAX_BINARY);
  for (const std::string& a : args) command += " " + shellQuoted(a);
  command += " </dev/null >" + shellQuoted(outPath) + " 2>" + shellQuoted(errPath);
  const int status = std::system(command.c_str());
  BinaryOutcome outcome;
  outcome.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  outcome.out = fileText(outPath);
  outcome.err = fileText(errPath);
  std::remove(outPath.c_str());
  std::remove(errPath.c_str());
  return outcome;
}

/// The text up to the first line end.
inline std::string firstLineOf(const std::string& text) { return text.substr(0, text.find('\n')); }

/// How many lines the text has (a last line without an end counts).
inline std::size_t lineCount(const std::string& text) {
  std::size_t lines = 0;
  for (char c : text) lines += c == '\n' ? 1 : 0;
  return lines + (!text.empty() && text.back() != '\n' ? 1 : 0);
}

}  // namespace brax::testing
