#pragma once
// What the window keeps of the player's changes in the settings file: full
// screen at once when it is toggled, the window's size (resizes come in
// bursts while a border is dragged) when the window closes. Only the setting
// that changed is written, over what the file holds then, so an option given
// on the command line for one run is never kept by accident. No SDL here.

#include <string>

#include "platform/sdl/window_settings.h"

namespace brax {

class RememberedSettings {
 public:
  /// Keeps changes in `settings.settingsFile` (nothing when it is empty);
  /// the window starts `startWidth` x `startHeight` points large.
  RememberedSettings(const WindowSettings& settings, int startWidth, int startHeight);
  RememberedSettings(const RememberedSettings&) = delete;
  RememberedSettings& operator=(const RememberedSettings&) = delete;
  /// Writes a size that changed and was not written yet.
  ~RememberedSettings() { flush(); }

  /// The player toggled full screen: written now.
  void fullscreenChanged(bool fullscreen);
  /// The window (not in full screen) is now this size; written by flush.
  void windowResized(int width, int height);
  /// Writes the size if it changed since the start or the last write.
  void flush();

 private:
  void update(const char* what, void (*change)(WindowSettings&, const RememberedSettings&));

  std::string path_;
  int width_ = 0;
  int height_ = 0;
  bool fullscreen_ = false;
  bool sizeChanged_ = false;
  bool warned_ = false;  // a file that cannot be written is reported once
};

}  // namespace brax
