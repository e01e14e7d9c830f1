#pragma once
// What a room's machine must make of any bytes that come as a message: a
// message read strictly (written again, it reads back the same) or a
// refusal, and an opener's session that takes it without a crash or an
// exception, whatever it says. Shared by the room message fuzzer and the
// test that replays its corpus.

#include <optional>
#include <string>
#include <string_view>

namespace brax::robustness {

/// Reads `payload` as a room message and hands it to an opener's session;
/// returns what went wrong, or nothing when both behaved.
std::optional<std::string> roomMessageFault(std::string_view payload);

}  // namespace brax::robustness
