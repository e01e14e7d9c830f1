#pragma once
// The window and what is drawn in it: the frame scaled nearest-neighbour into
// the letterboxed rectangle, black bars around it, the system cursor hidden
// over the window (the emulated driver draws its own), full screen on request.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/display.h"
#include "platform/sdl/letterbox.h"
#include "platform/sdl/sdl_host.h"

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
  void toggleFullscreen();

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

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  bool squarePixels_ = false;
};

}  // namespace brax
