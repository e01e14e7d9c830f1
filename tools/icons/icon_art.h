#pragma once
// The program's icon, drawn from the game's own logo: the stored logo image
// (the red letters in their dark outlines on the board's cyan) scaled into a
// square, as a rounded tile for desktops or full-bleed for masking launchers.

#include <array>

#include "platform/display.h"
#include "platform/output/png_file.h"

namespace brax {

enum class IconShape {
  /// A rounded cyan tile with a transparent margin: the desktop's icon.
  tile,
  /// Cyan to every edge with the letters inside the central circle of 80%
  /// of the size, so that any shape a launcher cuts keeps them whole.
  maskable,
};

/// The logo as the game stores it: its attributes and the colours they show
/// in the default palette. Draws it on the emulated display (which it leaves
/// cleared).
struct LogoPicture {
  Image image;
  std::array<Rgb, 16> colours{};
};
LogoPicture drawnLogo();

/// The icon of `size` x `size` pixels (size >= 1). Each icon pixel is the
/// average over the area of the logo it covers, the logo's pixels shown 4:3
/// as on the monitors of its day (taller than wide), so that large sizes stay
/// sharp and small ones keep every stroke as a shade.
RgbaImage renderIcon(const LogoPicture& logo, int size, IconShape shape);

}  // namespace brax
