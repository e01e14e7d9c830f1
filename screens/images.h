#pragma once
// The pictures drawn once at start-up and afterwards only copied onto the screen.

#include <array>
#include <functional>
#include <string_view>

#include "platform/display.h"

namespace brax {

struct StoredImages {
  Image logoImage;                 // (220, 144)-(416, 204), 197 x 61
  std::array<Image, 7> faceImage;  // faces 1..6, 43 x 33 each; entry 0 unused
  Image markerImage;               // 36 x 21
  Image yesImage;                  // 66 x 16
  Image noImage;                   // 66 x 16
};

/// The stored images, filled by prerenderImages.
extern StoredImages images;

/// Draws and captures every stored image with the display hidden behind
/// display colour 3; leaves the screen cleared, the palette at its defaults
/// and the foreground at 9.
void prerenderImages();

/// Called after each step of prerenderImages with the step's name, while the
/// screen holds what the step left; lets tests watch the drawing stay hidden.
using PrerenderObserver = std::function<void(std::string_view step)>;
/// prerenderImages, calling `afterStep` after each of its steps.
void prerenderImages(const PrerenderObserver& afterStep);

/// Draws the title word BRAX in the current foreground (outlines) filled with
/// attribute 4, within (220, 144)-(416, 204). The title screen and the logo image share it.
void drawLogo();

}  // namespace brax
