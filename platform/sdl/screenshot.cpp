/*
 * Saves the display as a PNG named after the local time; the name search asks a callback which
 * names exist, so it needs no file system itself.
 */
#include "platform/sdl/screenshot.h"

#include <array>
#include <cstdio>
#include <filesystem>

#include "platform/output/png_file.h"

namespace brax {

namespace {
// Enough numbered names for any burst of F12 presses within one second.
constexpr int kMaxSameSecond = 1000;
}

std::string screenshotName(const std::tm& when, const std::function<bool(const std::string&)>& taken) {
  std::array<char, 64> stamp{};  // room for any year the clock can give
  std::snprintf(stamp.data(), stamp.size(), "brax-%04d%02d%02d-%02d%02d%02d", when.tm_year + 1900, when.tm_mon + 1,
                when.tm_mday, when.tm_hour, when.tm_min, when.tm_sec);
  std::string name = std::string(stamp.data()) + ".png";
  // Numbering starts at 2: with the plain name and -2 taken, the result ends in -3. The search
  // ends at -1000, returned even if taken.
  for (int n = 2; taken(name) && n <= kMaxSameSecond; ++n) name = std::string(stamp.data()) + "-" + std::to_string(n) + ".png";
  return name;
}

std::string writeScreenshot(const Display& display, std::string& error) {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  const std::string name = screenshotName(local, [](const std::string& candidate) {
    // With an error code, exists does not throw; a failed look-up counts as a free name.
    std::error_code ignored;
    return std::filesystem::exists(candidate, ignored);
  });
  if (!writeIndexedPng(name, snapshot(display), error)) return {};
  return name;
}

}  // namespace brax
