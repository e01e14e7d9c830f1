#include "app/whole_number.h"

#include <charconv>

namespace brax {

bool wholeNumber(const std::string& text, std::uint64_t highest, std::uint64_t lowest, std::uint64_t& value,
                 std::string& why) {
  // A minus sign before digits is a whole number all the same, only one out of range.
  const std::size_t digitsFrom = !text.empty() && text[0] == '-' ? 1 : 0;
  if (text.size() == digitsFrom || text.find_first_not_of("0123456789", digitsFrom) != std::string::npos) {
    why = "'" + text + "' is not a whole number";
    return false;
  }
  const auto [end, status] = std::from_chars(text.data() + digitsFrom, text.data() + text.size(), value);
  if (digitsFrom == 1 || status != std::errc{} || value < lowest || value > highest) {
    why = text + " is outside " + std::to_string(lowest) + ".." + std::to_string(highest);
    return false;
  }
  return true;
}

}  // namespace brax
