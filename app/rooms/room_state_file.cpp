/*
 * Keeps a machine's identity for a room in a small text file, so that a later start can reuse it.
 * keptRoomIdentity drives the rest: it reads and parses the file, and failing that makes a new
 * identity and writes it out through writePrivateFile. That function also serves other callers
 * with text of their own. Reading and writing both check ownership and refuse links, and
 * formatRoomIdentity must stay in step with parseRoomIdentity.
 */
#include "app/rooms/room_state_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "platform/sdl/settings_file.h"
#include "rooms/room_codes.h"
#include "rooms/system_random.h"

namespace brax {

namespace {

/// Far more than the file's three lines; anything larger is not one of ours.
constexpr std::size_t kLargestStateFile = 4096;
constexpr std::string_view kMachineKey = "machine = ";
constexpr std::string_view kDiceKeyKey = "dice-key = ";

// High half first, so byte 175 becomes "af"; 32 bytes give the 64 characters the parser insists
// on.
std::string hexOf(const std::array<std::uint8_t, 32>& bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string text;
  for (const std::uint8_t b : bytes) {
    text += kDigits[b >> 4];
    text += kDigits[b & 15];
  }
  return text;
}

// Lower case only, matching what hexOf writes.
int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

/// The file's text, or "" when it is missing, not a plain file of this
/// user's own (a link is never followed), or too large.
std::string readOwnFile(const std::string& path) {
  // O_NONBLOCK keeps the open from hanging if the path is a pipe with no writer. The checks below
  // use fstat on this descriptor, so they concern the very file that is read.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return {};
  struct stat info {};
  std::string text;
  if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == ::geteuid() &&
      static_cast<std::size_t>(info.st_size) <= kLargestStateFile) {
    text.resize(static_cast<std::size_t>(info.st_size));
    const ssize_t got = ::read(fd, text.data(), text.size());
    // A short read counts as no file at all, rather than passing on a partial text.
    if (got != static_cast<ssize_t>(text.size())) text.clear();
  }
  ::close(fd);
  return text;
}

bool makePrivateFolder(const std::string& folder, std::string& error) {
  std::error_code status;
  // The status is not looked at here: if a parent is still missing, the mkdir below fails and
  // reports it.
  std::filesystem::create_directories(std::filesystem::path(folder).parent_path(), status);
  if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
    error = folder + ": " + std::strerror(errno);
    return false;
  }
  struct stat info {};
  // EEXIST says only that something has the name. Since lstat does not follow links, a link to a
  // folder is refused too.
  if (::lstat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::geteuid()) {
    error = folder + ": not a folder of this user's own";
    return false;
  }
  return true;
}

}  // namespace

std::string roomStateFolder(const char* xdgConfigHome, const char* home) {
  const std::string settings = settingsPath(xdgConfigHome, home);
  // Without this an empty settings path would turn into the relative folder "rooms".
  if (settings.empty()) return {};
  return (std::filesystem::path(settings).parent_path() / "rooms").string();
}

std::string formatRoomIdentity(const std::string& code, const RoomIdentity& identity) {
  return "# BRAX: this machine in the room " + code + ", so that it rejoins as itself.\n"
         "# The dice key is a secret: keep this file to yourself.\n" +
         std::string(kMachineKey) + identity.machineId + "\n" + std::string(kDiceKeyKey) +
         hexOf(identity.diceKey) + "\n";
}

// Both keys must be present and valid, in either order; blank lines and '#' lines are skipped, and
// any other line refuses the text. If a key is repeated the last one counts. `identity` is
// assigned only on success.
bool parseRoomIdentity(const std::string& text, RoomIdentity& identity) {
  RoomIdentity read;
  bool machine = false, key = false;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t end = std::min(text.find('\n', at), text.size());
    const std::string line = text.substr(at, end - at);
    at = end + 1;
    if (line.empty() || line[0] == '#') continue;
    if (line.rfind(kMachineKey, 0) == 0) {
      read.machineId = line.substr(kMachineKey.size());
      machine = isRoomWord(read.machineId, kMachineIdLength);
    } else if (line.rfind(kDiceKeyKey, 0) == 0) {
      const std::string hex = line.substr(kDiceKeyKey.size());
      key = hex.size() == 64;
      for (std::size_t i = 0; key && i < 32; ++i) {
        // Characters 2i and 2i + 1 make byte i: "0a" gives 0 * 16 + 10 = 10.
        const int high = hexValue(hex[2 * i]), low = hexValue(hex[2 * i + 1]);
        key = high >= 0 && low >= 0;
        if (key) read.diceKey[i] = static_cast<std::uint8_t>(high * 16 + low);
      }
    } else {
      return false;
    }
  }
  if (!machine || !key) return false;
  identity = read;
  return true;
}

bool writePrivateFile(const std::string& folder, const std::string& name, const std::string& text,
                      std::string& error) {
  if (!makePrivateFolder(folder, error)) return false;
  const std::string path = folder + "/" + name;
  // In the same folder as the target, so that the rename stays within one file system and replaces
  // the old file in one step.
  const std::string temporary = folder + "/." + name + ".new";
  ::unlink(temporary.c_str());
  // O_EXCL insists on a newly made file, so the 0600 mode applies from the start; a leftover
  // temporary has to be unlinked first or this would fail.
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) {
    error = temporary + ": " + std::strerror(errno);
    return false;
  }
  // The data is synced before the rename, so the final name is not given to contents still waiting
  // to be written.
  const bool written = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size()) && ::fsync(fd) == 0;
  // Saved because close may change errno before the message is built.
  const int writeErrno = errno;
  ::close(fd);
  if (!written || ::rename(temporary.c_str(), path.c_str()) != 0) {
    error = path + ": " + std::strerror(written ? errno : writeErrno);
    ::unlink(temporary.c_str());
    return false;
  }
  return true;
}

// A missing or malformed file leads to a new identity that takes its place. A failed write only
// sets `warning`: the identity returned is still complete and usable for this run.
RoomIdentity keptRoomIdentity(const std::string& folder, const std::string& code, std::string& warning) {
  RoomIdentity identity;
  if (!folder.empty() && parseRoomIdentity(readOwnFile(folder + "/" + code), identity)) return identity;
  identity.machineId = newMachineId();
  systemRandomBytes(identity.diceKey.data(), identity.diceKey.size());
  if (folder.empty()) return identity;
  std::string error;
  if (!writePrivateFile(folder, code, formatRoomIdentity(code, identity), error)) {
    warning = "this machine's place in the room cannot be kept (" + error + "); a window started again joins as a new machine";
  }
  return identity;
}

}  // namespace brax
