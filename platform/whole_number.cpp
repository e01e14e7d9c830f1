#include "platform/whole_number.h"

#include <charconv>

#include "platform/printable.h"

namespace brax {

bool wholeNumber(std::string_view text, std::uint64_t lowest, std::uint64_t highest, std::uint64_t& value,
                 std::string& why) {
  // A minus sign before digits is a whole number all the same, only one out of range.
  const std::size_t digitsFrom = !text.empty() && text[0] == '-' ? 1 : 0;
  if (text.size() == digitsFrom || text.find_first_not_of("0123456789", digitsFrom) != std::string_view::npos) {
    why = "'" + printable(text) + "' is not a whole number";
    return false;
  }
  std::uint64_t read = 0;
  const auto [end, status] = std::from_chars(text.data() + digitsFrom, text.data() + text.size(), read);
  if (digitsFrom == 1 || status != std::errc{} || read < lowest || read > highest) {
    why = std::string(text) + " is outside " + std::to_string(lowest) + ".." + std::to_string(highest);
    return false;
  }
  value = read;
  return true;
}

}  // namespace brax
