#pragma once
// The command line of brax_icons:
//   brax_icons [--maskable] --out PATTERN SIZE...
// writes one PNG of SIZE x SIZE pixels for each SIZE, at PATTERN with every
// "{size}" replaced by the size.

#include <string>
#include <vector>

#include "tools/icons/icon_art.h"

namespace brax {

constexpr int kLargestIcon = 4096;  // far beyond any launcher's icon, small enough to render in a moment

struct IconRequest {
  IconShape shape = IconShape::tile;
  std::string pattern;
  std::vector<int> sizes;
};

/// Parses the arguments after the program name. Returns false with `error`
/// set to one line saying what is wrong.
bool parseIconArguments(const std::vector<std::string>& args, IconRequest& request, std::string& error);

/// The pattern with every "{size}" replaced by `size`.
std::string iconPath(const std::string& pattern, int size);

/// The usage text.
std::string iconUsage();

}  // namespace brax
