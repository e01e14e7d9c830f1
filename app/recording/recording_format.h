#pragma once
// The lines of a recording. A recording is a script of the script host's own
// language (so `brax --script FILE` replays it headless): a header with the
// format, the program's version and the seed, then every input edge at the
// input poll where the program was given it, and now and then a check of the
// machine's fingerprint at a poll, so a replay that goes another way stops
// there with a message instead of playing on into a different game.
//
//   recording 1 1.0
//   seed 1234567
//   at 212@5031 key 2
//   at 398@7250 move 122 28
//   at 398 down
//   after 512 up
//   at 640 check 5f3a09c1

#include <cstdint>
#include <string>

#include "platform/script_language/script_writer.h"

namespace brax {

struct Script;

/// A comment saying what the file is, then the `recording` and `seed` lines.
/// The lines after them, the input and the checks, are script_writer.h's
/// inputLine and checkLine.
std::string recordingHeader(std::uint64_t seed);

/// Whether this program can replay `script` exactly: a script without a
/// `recording` line always; a recording only in this program's format and
/// version (another version may play differently, and nothing may replay
/// into a different game without saying so), and with its seed line. Otherwise `error` is one line,
/// "FILE:LINE: what".
bool acceptRecording(const Script& script, std::string& error);

}  // namespace brax
