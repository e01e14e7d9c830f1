#pragma once
// How the window host opens its window and speaker; plain data with no SDL,
// so the command line can fill it in without seeing the window host.

namespace brax {

struct WindowSettings {
  int scale = 0;              // 0: 1280x960 to start; N: N times the 640x350 screen (4:3 or square)
  bool squarePixels = false;  // 1:1 pixels instead of the 4:3 monitor shape
  bool fullscreen = false;
  int volumePercent = 20;     // of full scale; low enough for headphones
  bool mute = false;
};

}  // namespace brax
