/*
 * Gets the broker's password from the first line of a named file or, with no file named, from the
 * environment. Finding none is an error only for a named file; an unset variable gives an empty
 * password and success.
 */
#include "app/rooms/broker_password.h"

#include <cstdlib>

#include "platform/bounded_file.h"
#include "platform/printable.h"

namespace brax {

namespace {

/// Far longer than any password; a larger file is something else.
constexpr std::size_t kLargestPasswordFile = 4096;

}  // namespace

bool brokerPassword(const std::string& file, std::string& password, std::string& error) {
  if (file.empty()) {
    const char* given = std::getenv(kRoomPasswordVariable);
    // Copied before the variable is removed, since getenv's pointer leads into the environment
    // itself; a second call finds nothing.
    password = given == nullptr ? "" : given;
    ::unsetenv(kRoomPasswordVariable);
    return true;
  }
  const BoundedRead read = readBoundedFile(file, kLargestPasswordFile);
  if (read.outcome != BoundedRead::Outcome::read) {
    error = "--room-password-file: " + printable(file) + " cannot be read (" +
            (read.outcome == BoundedRead::Outcome::missing ? std::string("no such file") : read.why) + ")";
    return false;
  }
  // Without a newline, find gives npos and substr takes the whole text.
  password = read.text.substr(0, read.text.find('\n'));
  if (!password.empty() && password.back() == '\r') password.pop_back();
  if (password.empty()) {
    error = "--room-password-file: " + printable(file) + " holds no password on its first line";
    return false;
  }
  return true;
}

}  // namespace brax
