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

#include "platform/input_edge.h"

namespace brax {

struct Script;

/// A comment saying what the file is, then the `recording` and `seed` lines.
std::string recordingHeader(std::uint64_t seed);
/// One input edge: `at POLL[@MS] ...`, or `after POLL[@MS] ...` when it came
/// while the program let time pass after that poll. `playedAtMs` < 0 leaves the time out.
std::string inputLine(std::uint64_t poll, bool betweenPolls, long long playedAtMs, const InputEdge& edge);
/// `at POLL check HASH`: the machine's fingerprint at that poll.
std::string checkLine(std::uint64_t poll, std::uint32_t check);

/// Whether this program can replay `script` exactly: a script without a
/// `recording` line always; a recording only in this program's format and
/// version (another version may play differently, and nothing may replay
/// into a different game without saying so), and with its seed line. Otherwise `error` is one line,
/// "FILE:LINE: what".
bool acceptRecording(const Script& script, std::string& error);

}  // namespace brax
