#pragma once
// The texts the program leaves to whoever ships it: the title's credit line
// and the closing screen's three contact lines.

#include <string_view>

namespace brax::settings {

/// At most 16 characters, so it stays on row 42 of the title.
constexpr std::string_view kCreditLine = "by the BRAX team";
constexpr std::string_view kContactName = "The BRAX team";
constexpr std::string_view kContactStreet = "1 Example Street";
constexpr std::string_view kContactTown = "Exampletown 00000";

}  // namespace brax::settings
