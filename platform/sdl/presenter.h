#pragma once
// The window and what is drawn in it: the frame scaled into the letterboxed
// rectangle with the window's filter (platform/sdl/scaled_frame.h), black
// bars around it, the system cursor hidden over the window (the emulated
// driver draws its own), full screen on request. The scaling is done here,
// on the CPU, so a click always lands on the pixel it is shown on (a GPU's
// sampling decides ties between two pixels its own way); the scaled
// attributes are kept, so a frame whose colours alone changed costs a look-up
// per output pixel.

#include <array>
#include <cstdint>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "platform/display.h"
#include "platform/sdl/letterbox.h"
#include "platform/sdl/scaled_frame.h"
#include "platform/sdl/window_settings.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;

namespace brax {

class Presenter {
 public:
  /// The smallest the window can be made (a window manager keeps to it): the
  /// screen at half its width, still readable, and a size the settings file
  /// takes back when it is remembered.
  static constexpr int kMinimumWidth = 320;
  static constexpr int kMinimumHeight = 240;

  /// Opens the window (SDL's video must be initialised). Returns null with
  /// `error` set when no window or renderer can be made.
  static std::unique_ptr<Presenter> create(const WindowSettings& settings, std::string& error);
  ~Presenter();
  Presenter(const Presenter&) = delete;
  Presenter& operator=(const Presenter&) = delete;

  /// Takes a new frame and shows it: its attributes (640x350, looked at only
  /// when `attributesChanged`) and each attribute's colour (0x00RRGGBB).
  void show(const std::vector<std::uint8_t>& attributes, const std::array<std::uint32_t, 16>& colours,
            bool attributesChanged);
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
  /// Draws the last frame through the renderer and presents it.
  void drawWithRenderer();
  /// Writes the last frame into the window's own surface (only where it is
  /// not there already) and shows it.
  void drawIntoWindowSurface();
  /// Scales the last frame to the view's size, unless it is already.
  void scaleTo(const ViewRect& v);
  /// Brings the texture up to the last frame at the view's size (scaling
  /// again only when the attributes or the size changed); false when no
  /// texture of that size can be made.
  bool scaleInto(const ViewRect& v);
  /// The size drawn into, in output pixels.
  void outputSize(int& width, int& height) const;

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;  // null: drawn into the window's surface
  SDL_Texture* texture_ = nullptr;  // the view's size, drawn 1:1
  const void* surfacePixels_ = nullptr;  // the window surface last drawn into, and its size
  int surfaceWidth_ = 0;
  int surfaceHeight_ = 0;
  std::future<void> surfaceReady_;  // the first surface's pages being faulted in
  int textureWidth_ = 0;
  int textureHeight_ = 0;
  bool squarePixels_ = false;
  bool systemCursorHidden_ = false;  // the emulated driver draws its own
  ScaleFilter filter_ = ScaleFilter::sharp;
  std::vector<std::uint8_t> attributes_;       // the last frame's, 640x350
  std::array<std::uint32_t, 16> colours_{};    // the last frame's colour of each attribute
  ScaledFrame scaled_;                          // attributes_ at the texture's size
  bool scaledCurrent_ = false;                  // scaled_ holds attributes_ with filter_
  bool targetCurrent_ = false;                  // the texture or window surface holds scaled_ in colours_
};

}  // namespace brax
