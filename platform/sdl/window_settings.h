#pragma once
// How the window host opens its window and speaker; plain data with no SDL,
// so the command line can fill it in without seeing the window host.

#include <string>

namespace brax {

/// How the screen is scaled to the window: sharp (whole pixels, mixed only at
/// the edges of a size that is not a whole multiple) or nearest (exact pixels).
enum class ScaleFilter { sharp, nearest };

struct WindowSettings {
  int scale = 0;              // 0: the remembered size, else 1280x960; N: N times the 640x350 screen (4:3 or square)
  int width = 0;              // the window's size in points from the settings file; 0: none remembered
  int height = 0;
  bool squarePixels = false;  // 1:1 pixels instead of the 4:3 monitor shape
  ScaleFilter filter = ScaleFilter::sharp;
  bool fullscreen = false;
  int volumePercent = 20;     // of full scale; low enough for headphones
  bool mute = false;
  /// The seats the computer plays, as --computer takes them ("2:perfect"),
  /// or empty for none; the program checks them (the levels are not the
  /// window's to know).
  std::string computer;
  /// The broker of the rooms the window opens and joins, as --room-broker
  /// takes it ("mqtt://HOST:PORT"), or empty for none; the program checks it.
  std::string roomBroker;
  /// The settings file in which the window keeps what the player changes in
  /// it (full screen, the window's size); empty: nothing is kept.
  std::string settingsFile;
};

}  // namespace brax
