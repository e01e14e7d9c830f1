#include "platform/sdl/settings_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <filesystem>

#include "platform/bounded_file.h"
#include "platform/output/atomic_file.h"
#include "platform/printable.h"
#include "platform/sdl/window_setting_table.h"

namespace brax {

namespace {

constexpr std::string_view kFolder = "brax";
constexpr std::string_view kFileName = "settings.conf";
/// Warnings for one file, after which the rest are only counted: a file that
/// is not a settings file at all should not fill the terminal.
constexpr int kMostWarnings = 5;
/// Far more than any settings file holds; a larger one is something else.
constexpr std::size_t kLargestFile = 64 * 1024;

std::string_view trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  const std::size_t last = text.find_last_not_of(" \t\r");
  return text.substr(first, last - first + 1);
}

/// Bytes of a line a warning quotes: enough to recognise the line, too few
/// to fill a terminal with a file that is no settings file at all.
constexpr std::size_t kQuotedBytes = 40;

/// A short part of outside text, as a warning may show it: its control bytes
/// escaped, and "..." where it was cut.
std::string quoted(std::string_view text) {
  if (text.size() <= kQuotedBytes) return printable(text);
  return printable(text.substr(0, kQuotedBytes)) + "...";
}

/// What is wrong with one line, or "" when it is understood (and applied).
/// The line's own text is quoted short and escaped: the file may be anything.
std::string lineProblem(std::string_view line, WindowSettings& settings) {
  const std::size_t equals = line.find('=');
  if (equals == std::string_view::npos) return "'" + quoted(line) + "' is not a setting (name = value); ignored";
  const std::string_view name = trimmed(line.substr(0, equals));
  const std::string_view value = trimmed(line.substr(equals + 1));
  const WindowSettingRow* row = findWindowSetting(name);
  if (row == nullptr) return "unknown setting '" + quoted(name) + "'; ignored";
  std::string why;
  if (row->parse(value, settings, why)) return {};
  const std::string fallback = row->format(WindowSettings{});
  row->parse(fallback, settings, why);
  return std::string(name) + ": '" + quoted(value) + "' is not " + std::string(row->expected) +
         "; using the default, " + fallback;
}

}  // namespace

std::string settingsPath(const char* xdgConfigHome, const char* home) {
  std::filesystem::path base;
  if (xdgConfigHome != nullptr && xdgConfigHome[0] == '/') {
    base = xdgConfigHome;
  } else if (home != nullptr && home[0] != '\0') {
    base = std::filesystem::path(home) / ".config";
  } else {
    return {};
  }
  return (base / kFolder / kFileName).string();
}

std::vector<std::string> parseSettings(std::string_view text, const std::string& fileName, WindowSettings& settings) {
  std::vector<std::string> warnings;
  int unshown = 0;
  int lineNumber = 0;
  for (std::size_t start = 0; start < text.size();) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    const std::string_view line = trimmed(text.substr(start, end - start));
    start = end + 1;
    ++lineNumber;
    if (line.empty() || line[0] == '#') continue;
    const std::string problem = lineProblem(line, settings);
    if (problem.empty()) continue;
    if (static_cast<int>(warnings.size()) < kMostWarnings) {
      warnings.push_back(fileName + ":" + std::to_string(lineNumber) + ": " + problem);
    } else {
      ++unshown;
    }
  }
  if (unshown > 0) warnings.push_back(fileName + ": " + std::to_string(unshown) + " more lines not understood");
  return warnings;
}

std::string formatSettings(const WindowSettings& settings) {
  std::string text =
      "# The settings of BRAX, kept by the window when they change there (full\n"
      "# screen, the window's size) and read at every start; the command line\n"
      "# overrides them for one run, and brax --no-config ignores this file.\n"
      "# One \"name = value\" a line; lines starting with # are comments.\n";
  const WindowSettings defaults;
  for (const WindowSettingRow& row : windowSettingRows()) {
    if (row.name.empty()) continue;
    text += "\n# " + std::string(row.meaning) + " Default: " + row.format(defaults) + "\n";
    text += std::string(row.name) + " = " + row.format(settings) + "\n";
  }
  return text;
}

namespace {

/// What reading the file gave: its text, no file at all, or why it cannot be read.
struct SettingsText {
  bool missing = false;
  std::string problem;  // empty when the file was read
  std::string text;
};

SettingsText readSettingsText(const std::string& path) {
  SettingsText read;
  std::error_code status;
  const std::filesystem::file_type kind = std::filesystem::status(path, status).type();
  read.missing = kind == std::filesystem::file_type::not_found;
  if (read.missing) return read;
  // A device or a pipe in its place could be read without end, or wait for a writer.
  if (kind != std::filesystem::file_type::regular && kind != std::filesystem::file_type::directory &&
      kind != std::filesystem::file_type::unknown && kind != std::filesystem::file_type::none) {
    read.problem = "not a plain file";
    return read;
  }
  BoundedRead file = readBoundedFile(path, kLargestFile);
  read.missing = file.outcome == BoundedRead::Outcome::missing;
  read.problem = std::move(file.why);
  read.text = std::move(file.text);
  return read;
}

/// `text` with the setting `row` given the value `value`: its line (the last
/// one naming it, which is the one that counts) is replaced, keeping a
/// carriage return at its end, or the setting is appended under its comment
/// when no line names it. Every other line stays as it stands.
std::string withSetting(std::string_view text, const WindowSettingRow& row, const std::string& value) {
  const std::string line = std::string(row.name) + " = " + value;
  std::size_t found = std::string_view::npos, foundEnd = 0;
  for (std::size_t start = 0; start < text.size();) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    const std::string_view content = trimmed(text.substr(start, end - start));
    const std::size_t equals = content.find('=');
    if (!content.empty() && content[0] != '#' && equals != std::string_view::npos &&
        trimmed(content.substr(0, equals)) == row.name) {
      found = start;
      foundEnd = end;
    }
    start = end + 1;
  }
  if (found == std::string_view::npos) {
    std::string appended(text);
    if (!appended.empty() && appended.back() != '\n') appended += '\n';
    appended += "\n# " + std::string(row.meaning) + " Default: " + row.format(WindowSettings{}) + "\n" + line + "\n";
    return appended;
  }
  const bool carriageReturn = foundEnd > found && text[foundEnd - 1] == '\r';
  return std::string(text.substr(0, found)) + line + (carriageReturn ? "\r" : "") + std::string(text.substr(foundEnd));
}

}  // namespace

std::vector<std::string> readSettingsFile(const std::string& path, WindowSettings& settings) {
  const SettingsText read = readSettingsText(path);
  if (read.missing) return {};
  if (!read.problem.empty()) return {path + ": cannot be read (" + read.problem + "); using the defaults"};
  return parseSettings(read.text, path, settings);
}

namespace {

/// Why the file at `path` may be read but never written, or "" when it may
/// be written (or is not there yet). Through a link, or into a file that is
/// not a plain one of this user's own, a write would land wherever the link
/// or the owner chose (a system file, when run as root).
std::string notOurs(const std::string& path) {
  struct stat info {};
  if (::lstat(path.c_str(), &info) != 0) return {};
  if (S_ISLNK(info.st_mode)) return "is a link";
  if (!S_ISREG(info.st_mode)) return "is not a plain file";
  if (info.st_uid != ::geteuid()) return "belongs to another user";
  return {};
}

/// Holds the lock on the settings' folder while one window re-reads the file
/// and writes its change, so that two windows whose writes cross each keep
/// their change: the second reads what the first wrote. The folder, not the
/// file, is locked, since the write renames a new file over the old one.
class FolderLock {
 public:
  explicit FolderLock(const std::filesystem::path& folder)
      : fd_(::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
    while (fd_ >= 0 && ::flock(fd_, LOCK_EX) != 0 && errno == EINTR) {
    }
  }
  ~FolderLock() {
    if (fd_ >= 0) ::close(fd_);  // closing lets go of the lock
  }
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

 private:
  int fd_;
};

}  // namespace

bool updateSettingsFile(const std::string& path, const std::function<void(WindowSettings&)>& change,
                        std::string& error) {
  if (const std::string why = notOurs(path); !why.empty()) {
    error = path + " " + why + ": it is read, never written";
    return false;
  }
  const std::filesystem::path folder = std::filesystem::path(path).parent_path();
  std::error_code status;
  if (!folder.empty()) std::filesystem::create_directories(folder, status);
  if (status) {
    error = "cannot make " + folder.string() + " (" + status.message() + ")";
    return false;
  }
  const FolderLock lock(folder);
  const SettingsText read = readSettingsText(path);
  // What cannot be read is left alone rather than replaced.
  if (!read.problem.empty()) {
    error = path + " cannot be read (" + read.problem + ")";
    return false;
  }
  std::string text = read.missing ? formatSettings(WindowSettings{}) : read.text;
  WindowSettings before;
  parseSettings(text, path, before);
  WindowSettings after = before;
  change(after);
  bool changed = read.missing;
  for (const WindowSettingRow& row : windowSettingRows()) {
    if (row.name.empty()) continue;
    const std::string value = row.format(after);
    if (value == row.format(before)) continue;
    text = withSetting(text, row, value);
    changed = true;
  }
  if (!changed) return true;
  return writeTextFileAtomically(path, text, error);
}

}  // namespace brax
