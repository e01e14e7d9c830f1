#pragma once
// Reading a whole number given as text by a person (a command-line value, the
// page's ?seed=), with a reason when it is not one that can be taken.

#include <cstdint>
#include <string>

namespace brax {

/// Reads `text` as a whole number from `lowest` to `highest`: decimal digits
/// only, leading zeros allowed, no sign, no spaces. A minus sign before digits
/// reads as a number out of range rather than as no number. Returns false with
/// `why` saying which of the two it is.
bool wholeNumber(const std::string& text, std::uint64_t highest, std::uint64_t lowest, std::uint64_t& value,
                 std::string& why);

}  // namespace brax
