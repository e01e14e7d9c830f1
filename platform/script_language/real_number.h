#pragma once
// Reading a real number of a script line (the values of `random`).

#include <string_view>
#include <system_error>

namespace brax {

/// A real number in from_chars' general form (an optional '-', digits with
/// an optional point, an optional exponent), read whole or not at all:
/// `whole` says whether all of `text` is one. The browser build's library
/// has no from_chars for doubles, so nearestDouble() reads it. A denormal is
/// a value; a result too large or too small to hold is result_out_of_range.
std::errc parseReal(std::string_view text, double& value, bool& whole);

/// Whether a number that does not fit a double is one too close to 0 (1e-400)
/// rather than too large (1e400).
bool tooCloseToZero(std::string_view text);

}  // namespace brax
