// brax_icons: the program's icons at any list of sizes, drawn from its logo.

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "tools/icons/icon_art.h"
#include "tools/icons/icon_command.h"
#include "platform/exit_codes.h"
#include "platform/output/png_file.h"

int main(int argc, char** argv) {
  using namespace brax;
  // The start of the range depends on argc, so a call with argc 0 gives an empty list instead of a
  // range that runs backwards.
  const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  if (args.size() == 1 && args[0] == "--help") {
    std::fputs(iconUsage().c_str(), stdout);
    return 0;
  }
  IconRequest request;
  std::string error;
  if (!parseIconArguments(args, request, error)) {
    std::fprintf(stderr, "brax_icons: %s\n\n%s", error.c_str(), iconUsage().c_str());
    return kExitUsage;
  }
  // Drawn once, after the arguments have been accepted, and shared by every size.
  const LogoPicture logo = drawnLogo();
  for (int size : request.sizes) {
    const std::filesystem::path path = iconPath(request.pattern, size);
    std::error_code ignored;
    // The result is dropped because a folder that could not be made shows up as the write's error
    // just below.
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ignored);
    if (!writeRgbaPng(path.string(), renderIcon(logo, size, request.shape), error)) {
      std::fprintf(stderr, "brax_icons: %s\n", error.c_str());
      // The first failed write ends the run; icons already written stay on disk.
      return kExitFailure;
    }
  }
  return 0;
}
