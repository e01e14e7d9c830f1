/*
 * Turns command-line words into an IconRequest and expands its path pattern for one size at a
 * time. Parsing goes through the words once, then checks the rules that need the whole line: a
 * pattern, at least one size, and a field in the pattern when sizes differ. iconPath relies on
 * that last check to keep different sizes from overwriting one another.
 */
#include "tools/icons/icon_command.h"

#include <cstdint>
#include <set>

#include "platform/whole_number.h"

namespace brax {

namespace {
constexpr std::string_view kSizeField = "{size}";
}

bool parseIconArguments(const std::vector<std::string>& args, IconRequest& request, std::string& error) {
  // Filled aside and moved to the caller only at the end, so a refused command line leaves
  // `request` untouched.
  IconRequest result;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--maskable") {
      result.shape = IconShape::maskable;
    } else if (arg == "--out") {
      if (i + 1 >= args.size() || args[i + 1].empty()) {
        error = "--out needs a path";
        return false;
      }
      result.pattern = args[++i];
    } else {
      std::uint64_t size = 0;
      std::string why;
      // Misspelt options land here too, hence the message's wording.
      if (!wholeNumber(arg, 1, kLargestIcon, size, why)) {
        error = "'" + arg + "' is neither an option nor a size from 1 to " + std::to_string(kLargestIcon);
        return false;
      }
      result.sizes.push_back(static_cast<int>(size));
    }
  }
  if (result.pattern.empty()) {
    error = "--out PATTERN is missing";
    return false;
  }
  if (result.sizes.empty()) {
    error = "no size given";
    return false;
  }
  // The set drops repeats: 64 64 passes without {size}, 32 64 does not.
  if (std::set<int>(result.sizes.begin(), result.sizes.end()).size() > 1 &&
      result.pattern.find(kSizeField) == std::string::npos) {
    error = "several sizes need {size} in the --out pattern";
    return false;
  }
  request = std::move(result);
  return true;
}

std::string iconPath(const std::string& pattern, int size) {
  std::string path;
  std::size_t from = 0;
  // `from` stays just past the last field. For "a{size}/{size}.png" and 32 the passes add "a32"
  // and "/32", and the return adds ".png".
  for (std::size_t at = pattern.find(kSizeField); at != std::string::npos; at = pattern.find(kSizeField, from)) {
    path += pattern.substr(from, at - from) + std::to_string(size);
    from = at + kSizeField.size();
  }
  return path + pattern.substr(from);
}

std::string iconUsage() {
  return "Usage: brax_icons [--maskable] --out PATTERN SIZE...\n"
         "Draws the game's logo as a square icon of each SIZE (1 to 4096 pixels) and\n"
         "writes it as an RGBA PNG to PATTERN, each {size} in it replaced by the size;\n"
         "missing folders are made. --maskable fills the whole square and keeps the\n"
         "letters inside the central circle a launcher's mask leaves.\n";
}

}  // namespace brax
