#pragma once
// Writes the script language's lines, the other way from script_reader: what
// a recording keeps and what random play's reproducers say are read back by
// the same reader. Every line kind is written here, by the command table's
// names; each *Line function returns one whole line with its "\n".

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input_edge.h"

namespace brax {

/// How a press or release of the left button is written: left out (it is
/// the reader's default, as a recording writes it) or named ("down left", as
/// random play's reproducers write it for a reader of the file).
enum class LeftButtonWord { omitted, named };

/// The script command that gives `edge`: "key r", "move 10 20", "down right",
/// "up", "touch". A key is written under nameForKey's name.
std::string scriptCommand(const InputEdge& edge, LeftButtonWord left);
/// `scriptCommand` as a line of its own.
std::string inputCommandLine(const InputEdge& edge, LeftButtonWord left);

/// `# TEXT`: a comment (`text` is one line).
std::string commentLine(std::string_view text);
/// `recording FORMAT VERSION`.
std::string recordingLine(int format, std::string_view version);
/// `seed N`.
std::string seedLine(std::uint64_t seed);
/// `wait MS`.
std::string waitLine(long long ms);
/// One input edge tied to a poll: `at POLL[@MS] ...`, or `after POLL[@MS] ...`
/// when it came while the program let time pass after that poll. `playedAtMs`
/// < 0 leaves the time out. The left button is left out.
std::string inputLine(std::uint64_t poll, bool betweenPolls, long long playedAtMs, const InputEdge& edge);
/// `at POLL check HASH`: the machine's fingerprint at that poll.
std::string checkLine(std::uint64_t poll, std::uint32_t check);
/// `at POLL random V ...`: values for randomUnit queued at that poll, each
/// written so that it reads back exactly.
std::string randomLine(std::uint64_t poll, const std::vector<double>& values);

}  // namespace brax
