#pragma once
// The window host: SDL2 window, input, and the speaker as a square wave.
// This folder is the only code that includes SDL.

#include <memory>
#include <string>

#include "platform/host.h"

namespace brax {

struct WindowSettings {
  int scale = 0;              // 0: 1280x960 to start; N: N times the 640x350 screen (4:3 or square)
  bool squarePixels = false;  // 1:1 pixels instead of the 4:3 monitor shape
  bool fullscreen = false;
  int volumePercent = 20;     // of full scale; low enough for headphones
  bool mute = false;
};

class SdlHost : public Host {
 public:
  /// Opens the window and the audio device. Returns null with `error` set when
  /// no display can be opened; a missing audio device only warns once on stderr.
  static std::unique_ptr<SdlHost> open(const WindowSettings& settings, std::string& error);
  ~SdlHost() override = default;
};

}  // namespace brax
