#pragma once
// The window and what is drawn in it: the frame scaled nearest-neighbour into
// the letterboxed rectangle, black bars around it, the system cursor hidden
// over the window (the emulated driver draws its own), full screen on request.
// The scaling is done here, through the same mapping that turns window points
// into screen pixels, so a click always lands on the pixel it is shown on
// (a GPU's sampling decides ties between two pixels its own way).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/display.h"
#include "platform/sdl/letterbox.h"
#include "platform/sdl/window_settings.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;

namespace brax {

class Presenter {
 public:
  /// Opens the window (SDL's video must be initialised). Returns null with
  /// `error` set when no window or renderer can be made.
  static std::unique_ptr<Presenter> create(const WindowSettings& settings, std::string& error);
  ~Presenter();
  Presenter(const Presenter&) = delete;
  Presenter& operator=(const Presenter&) = delete;

  /// Takes a new frame (640x350, 0x00RRGGBB) and shows it.
  void show(const std::vector<std::uint32_t>& pixels);
  /// Shows the last frame again (after a resize or when the window was uncovered).
  void redraw();
  /// Sets the window's title.
  void setTitle(const std::string& title);
  void toggleFullscreen();
  bool isFullscreen() const;
  /// Whether a window of this size covers the whole display it is on: the
  /// size of full screen, which may still be reported just after leaving it.
  bool coversDisplay(int width, int height) const;

  /// The screen pixel under a window point (SDL's window coordinates).
  Point windowToScreen(int windowX, int windowY) const;
  /// Where the screen is drawn, in output pixels.
  ViewRect view() const;
  /// One refresh of the display the window is on, in milliseconds.
  double refreshMs() const;
  /// The renderer's name, for the benchmark's trace.
  std::string rendererName() const;

 private:
  Presenter() = default;
  /// Scales the last frame to the view's size into the texture; false when
  /// no texture of that size can be made.
  bool scaleInto(const ViewRect& v);

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;  // the view's size, drawn 1:1
  int textureWidth_ = 0;
  int textureHeight_ = 0;
  bool squarePixels_ = false;
  std::vector<std::uint32_t> frame_;   // the last 640x350 frame
  std::vector<int> columns_;           // the screen column of each view column
};

}  // namespace brax
