#pragma once
// The broker's password, which is never given on the command line (where
// every user of the machine can read it in the process list), never shown
// and never written anywhere by this program.

#include <string>

namespace brax {

/// The name of the environment variable that may hold the password.
constexpr const char* kRoomPasswordVariable = "BRAX_ROOM_PASSWORD";

/// The password: the first line of `file` (without its line end) when one is
/// named, else the environment's BRAX_ROOM_PASSWORD, which is then taken out
/// of the environment so that nothing started later inherits it; empty for
/// none. False with `error` (naming the file, never the password) when the
/// file cannot be read.
bool brokerPassword(const std::string& file, std::string& password, std::string& error);

}  // namespace brax
