#pragma once
// The one reader of a whole number given as text by a person or a file (a
// command-line value, the page's ?seed=, a script line), with a reason when
// it is not one that can be taken.

#include <cstdint>
#include <string>
#include <string_view>

namespace brax {

/// Reads `text` as a whole number from `lowest` to `highest`: decimal digits
/// only, leading zeros allowed, no sign, no spaces. A minus sign before digits
/// reads as a number out of range rather than as no number. Returns false with
/// `why` saying which of the two it is ("'x' is not a whole number", "700 is
/// outside 0..639"), quoting `text` as printable() shows it.
bool wholeNumber(std::string_view text, std::uint64_t lowest, std::uint64_t highest, std::uint64_t& value,
                 std::string& why);

}  // namespace brax
