/*
 * Turns window changes into edits of the settings file. Both kinds of change go through update,
 * which passes updateSettingsFile an edit that touches only its own fields. A resize is merely
 * noted here, and flush writes the latest size.
 */
#include "platform/sdl/remembered_settings.h"

#include <cstdio>

#include "platform/sdl/settings_file.h"

namespace brax {

RememberedSettings::RememberedSettings(const WindowSettings& settings, int startWidth, int startHeight)
    : path_(settings.settingsFile), width_(startWidth), height_(startHeight), fullscreen_(settings.fullscreen) {}

void RememberedSettings::fullscreenChanged(bool fullscreen) {
  fullscreen_ = fullscreen;
  update("full screen", [](WindowSettings& s, const RememberedSettings& self) { s.fullscreen = self.fullscreen_; });
}

void RememberedSettings::windowResized(int width, int height) {
  if (width <= 0 || height <= 0 || (width == width_ && height == height_)) return;
  width_ = width;
  height_ = height;
  sizeChanged_ = true;
}

void RememberedSettings::flush() {
  if (!sizeChanged_) return;
  // Cleared before the write, so a size that could not be written is not tried again until another
  // resize.
  sizeChanged_ = false;
  update("the window's size", [](WindowSettings& s, const RememberedSettings& self) {
    s.width = self.width_;
    s.height = self.height_;
  });
}

void RememberedSettings::update(const char* what, void (*change)(WindowSettings&, const RememberedSettings&)) {
  if (path_.empty()) return;
  std::string error;
  if (updateSettingsFile(path_, [&](WindowSettings& s) { change(s, *this); }, error) || warned_) return;
  warned_ = true;
  std::fprintf(stderr, "brax: %s not kept: %s\n", what, error.c_str());
}

}  // namespace brax
