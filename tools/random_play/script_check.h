#pragma once
// What the script parser must give for any text: a script whose every step
// lies within the language's ranges, or a refusal that names the script and
// the line. Shared by the parser's fuzzer and the test that replays its corpus.

#include <optional>
#include <string>
#include <string_view>

namespace brax::robustness {

/// Parses `text` as a script named `name`; returns what is wrong with the
/// result, or nothing when the parser behaved.
std::optional<std::string> scriptParseFault(std::string_view text, const std::string& name);

}  // namespace brax::robustness
