#include "platform/sdl/presenter.h"

#include <SDL.h>

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <future>
#include <string>

namespace brax {

namespace {

// Assumed when the display does not say its refresh rate (a virtual X server does not).
constexpr int kFallbackRefreshHz = 60;

// Whether this process can reach a GPU. On Linux a GPU is driven through a
// DRM render node; without one that we may open, OpenGL can only be a software
// rasteriser, which costs far more time and memory than SDL's own software
// renderer and draws nothing better (the screen is scaled on the CPU anyway).
bool gpuReachable() {
#ifdef __linux__
  for (int node = 128; node < 136; ++node) {
    const std::string path = "/dev/dri/renderD" + std::to_string(node);
    if (access(path.c_str(), R_OK | W_OK) == 0) return true;
  }
  return false;
#else
  return true;
#endif
}

// The accelerated renderer is tried when SDL_FRAMEBUFFER_ACCELERATION says so,
// or, when it says nothing, when a GPU can be reached. Without one the hint
// is set to 0, since SDL would otherwise put even the software renderer's
// window surface on OpenGL.
bool tryAccelerated() {
  if (SDL_GetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION) != nullptr) {
    return SDL_GetHintBoolean(SDL_HINT_FRAMEBUFFER_ACCELERATION, SDL_TRUE) == SDL_TRUE;
  }
  if (gpuReachable()) return true;
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  return false;
}
// The asked size made to fit the usable area of the display (without the
// desktop's panels) with the window's frame around it (its title bar and
// borders, known once a window manager has framed the window; none before):
// a window larger than the screen has its title bar out of reach.
WindowSize fittedWindowSize(WindowSize asked, int display, SDL_Window* framed) {
  SDL_Rect usable{};
  if (SDL_GetDisplayUsableBounds(display, &usable) != 0) return asked;
  int top = 0, left = 0, bottom = 0, right = 0;
  if (framed == nullptr || SDL_GetWindowBordersSize(framed, &top, &left, &bottom, &right) != 0) top = left = bottom = right = 0;
  return fitToArea(asked, usable.w - left - right, usable.h - top - bottom);
}

// Has the kernel give a new window surface its pages, on a thread of its own
// while the first frame is made: the first picture would otherwise take a
// page fault for every 4 KB it writes (1200 at 1280x960, a third of its
// time). Where the kernel cannot (before Linux 5.14), they come as before.
std::future<void> prefault(void* pixels, std::size_t bytes) {
#if defined(__linux__) && defined(MADV_POPULATE_WRITE)
  const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
  const std::uintptr_t from = reinterpret_cast<std::uintptr_t>(pixels) / page * page;
  const std::uintptr_t to = reinterpret_cast<std::uintptr_t>(pixels) + bytes;
  return std::async(std::launch::async, [from, to] { madvise(reinterpret_cast<void*>(from), to - from, MADV_POPULATE_WRITE); });
#else
  (void)pixels;
  (void)bytes;
  return {};
#endif
}

// Says in one line that the window was made smaller than asked.
void sayMadeSmaller(WindowSize asked, WindowSize opened, int display) {
  SDL_Rect usable{};
  if (opened == asked || SDL_GetDisplayUsableBounds(display, &usable) != 0) return;
  std::fprintf(stderr, "brax: a window of %dx%d does not fit the display (%dx%d usable); opening %dx%d\n",
               asked.width, asked.height, usable.w, usable.h, opened.width, opened.height);
}
}  // namespace

std::unique_ptr<Presenter> Presenter::create(const WindowSettings& settings, std::string& error) {
  std::unique_ptr<Presenter> p(new Presenter);
  p->squarePixels_ = settings.squarePixels;
  p->filter_ = settings.filter;
  const WindowSize asked = initialWindowSize(settings);
  WindowSize size = fittedWindowSize(asked, 0, nullptr);
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (settings.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  p->window_ = SDL_CreateWindow("BRAX", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, size.width, size.height, flags);
  if (p->window_ == nullptr) {
    error = std::string("cannot open a window (") + SDL_GetError() + ")";
    return nullptr;
  }
  SDL_SetWindowMinimumSize(p->window_, kMinimumWidth, kMinimumHeight);
  if (!settings.fullscreen) {
    // Framed now: the title bar and borders must fit on the display too.
    const int display = std::max(SDL_GetWindowDisplayIndex(p->window_), 0);
    const WindowSize framed = fittedWindowSize(asked, display, p->window_);
    if (framed != size) SDL_SetWindowSize(p->window_, framed.width, framed.height);
    size = framed;
  }
  sayMadeSmaller(asked, size, 0);
  // Presents wait for the display's refresh where the renderer can. Without
  // such a renderer the scaled screen is written straight into the window's
  // own surface (on X11: a shared-memory image, no GL), which is what SDL's
  // software renderer would draw into, less a frame-sized texture and a copy
  // of it at every present; where that surface is not in the layout the
  // scaled screen is coloured in, the software renderer does it.
  // SDL_FRAMEBUFFER_ACCELERATION=0 always asks for that plain path, =1
  // always for the accelerated one.
  const bool accelerated = tryAccelerated();
  if (accelerated) p->renderer_ = SDL_CreateRenderer(p->window_, -1, SDL_RENDERER_PRESENTVSYNC);
  if (!accelerated) {
    const SDL_Surface* surface = SDL_GetWindowSurface(p->window_);
    if (surface != nullptr && surface->format->format == SDL_PIXELFORMAT_RGB888) {
      p->surfaceReady_ = prefault(surface->pixels, static_cast<std::size_t>(surface->pitch) * surface->h);
      return p;
    }
  }
  if (p->renderer_ == nullptr) p->renderer_ = SDL_CreateRenderer(p->window_, -1, SDL_RENDERER_SOFTWARE);
  if (p->renderer_ == nullptr) {
    error = std::string("cannot draw in the window (") + SDL_GetError() + ")";
    return nullptr;
  }
  return p;
}

Presenter::~Presenter() {
  if (surfaceReady_.valid()) surfaceReady_.wait();  // before the surface goes with the window
  if (texture_ != nullptr) SDL_DestroyTexture(texture_);
  if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
  if (window_ != nullptr) SDL_DestroyWindow(window_);
}

void Presenter::show(const std::vector<std::uint8_t>& attributes, const std::array<std::uint32_t, 16>& colours,
                     bool attributesChanged) {
  if (attributesChanged && attributes.size() >= static_cast<std::size_t>(kScreenWidth) * kScreenHeight) {
    attributes_ = attributes;
    scaledCurrent_ = false;
  }
  if (colours != colours_) targetCurrent_ = false;
  colours_ = colours;
  redraw();
}

namespace {
// The bars a view leaves in an output of that size. Only they are filled: a
// clear of the whole window would cost as much again as the picture drawn over it.
std::array<SDL_Rect, 4> barsAround(const ViewRect& v, int outputWidth, int outputHeight) {
  return {{{0, 0, outputWidth, v.y},
           {0, v.y + v.height, outputWidth, outputHeight - v.y - v.height},
           {0, v.y, v.x, v.height},
           {v.x + v.width, v.y, outputWidth - v.x - v.width, v.height}}};
}
}  // namespace

void Presenter::redraw() {
  if (renderer_ == nullptr) {
    drawIntoWindowSurface();
  } else {
    drawWithRenderer();
  }
  if (!systemCursorHidden_) {
    // Only once the first picture is out: a blank cursor has Xlib's cursor
    // library search every cursor theme for a replacement (some 4 ms), which
    // the first picture need not wait for.
    SDL_ShowCursor(SDL_DISABLE);
    systemCursorHidden_ = true;
  }
}

void Presenter::drawWithRenderer() {
  const ViewRect v = view();
  int outputWidth = 0;
  int outputHeight = 0;
  SDL_GetRendererOutputSize(renderer_, &outputWidth, &outputHeight);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);  // the border colour is display colour 0
  for (const SDL_Rect& bar : barsAround(v, outputWidth, outputHeight)) {
    if (bar.w > 0 && bar.h > 0) SDL_RenderFillRect(renderer_, &bar);
  }
  if (v.width > 0 && v.height > 0 && !attributes_.empty() && scaleInto(v)) {
    const SDL_Rect target{v.x, v.y, v.width, v.height};
    SDL_RenderCopy(renderer_, texture_, nullptr, &target);
  }
  SDL_RenderPresent(renderer_);
}

void Presenter::drawIntoWindowSurface() {
  SDL_Surface* surface = SDL_GetWindowSurface(window_);  // made again by SDL after a resize
  if (surface == nullptr || surface->format->format != SDL_PIXELFORMAT_RGB888) return;
  if (surface->pixels != surfacePixels_ || surface->w != surfaceWidth_ || surface->h != surfaceHeight_) {
    surfacePixels_ = surface->pixels;
    surfaceWidth_ = surface->w;
    surfaceHeight_ = surface->h;
    targetCurrent_ = false;  // a new surface holds nothing yet
  }
  const ViewRect v = letterbox(surface->w, surface->h, squarePixels_);
  for (const SDL_Rect& bar : barsAround(v, surface->w, surface->h)) {
    if (bar.w > 0 && bar.h > 0) SDL_FillRect(surface, &bar, 0);  // display colour 0
  }
  if (v.width > 0 && v.height > 0 && !attributes_.empty()) {
    scaleTo(v);
    if (surfaceReady_.valid()) surfaceReady_.get();  // its pages are in (or given up)
    if (!targetCurrent_ && (!SDL_MUSTLOCK(surface) || SDL_LockSurface(surface) == 0)) {
      auto* corner = static_cast<unsigned char*>(surface->pixels) + static_cast<std::ptrdiff_t>(v.y) * surface->pitch +
                     static_cast<std::ptrdiff_t>(v.x) * 4;
      scaled_.colour(colours_, corner, surface->pitch);
      if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
      targetCurrent_ = true;
    }
  }
  SDL_UpdateWindowSurface(window_);
}

void Presenter::scaleTo(const ViewRect& v) {
  if (scaledCurrent_ && scaled_.width() == v.width && scaled_.height() == v.height) return;
  scaled_.scale(attributes_, v.width, v.height, filter_);
  scaledCurrent_ = true;
  targetCurrent_ = false;
}

bool Presenter::scaleInto(const ViewRect& v) {
  if (texture_ == nullptr || textureWidth_ != v.width || textureHeight_ != v.height) {
    if (texture_ != nullptr) SDL_DestroyTexture(texture_);
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, v.width, v.height);
    textureWidth_ = texture_ != nullptr ? v.width : 0;
    textureHeight_ = texture_ != nullptr ? v.height : 0;
    targetCurrent_ = false;
    if (texture_ == nullptr) return false;
  }
  scaleTo(v);
  if (targetCurrent_) return true;
  void* memory = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(texture_, nullptr, &memory, &pitch) != 0) return false;
  scaled_.colour(colours_, memory, pitch);
  SDL_UnlockTexture(texture_);
  targetCurrent_ = true;
  return true;
}

void Presenter::toggleFullscreen() { SDL_SetWindowFullscreen(window_, isFullscreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP); }

bool Presenter::coversDisplay(int width, int height) const {
  SDL_Rect bounds{};
  const int display = SDL_GetWindowDisplayIndex(window_);
  return display >= 0 && SDL_GetDisplayBounds(display, &bounds) == 0 && width >= bounds.w && height >= bounds.h;
}

bool Presenter::isFullscreen() const { return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0; }

void Presenter::outputSize(int& width, int& height) const {
  if (renderer_ != nullptr) {
    SDL_GetRendererOutputSize(renderer_, &width, &height);
  } else if (const SDL_Surface* surface = SDL_GetWindowSurface(window_)) {
    width = surface->w;
    height = surface->h;
  } else {
    width = height = 0;
  }
}

ViewRect Presenter::view() const {
  int width = 0;
  int height = 0;
  outputSize(width, height);
  return letterbox(width, height, squarePixels_);
}

Point Presenter::windowToScreen(int windowX, int windowY) const {
  int windowWidth = 0;
  int windowHeight = 0;
  int outputWidth = 0;
  int outputHeight = 0;
  SDL_GetWindowSize(window_, &windowWidth, &windowHeight);
  outputSize(outputWidth, outputHeight);
  // On a high-density display the output has more pixels than the window has points.
  const int px = windowWidth > 0 ? static_cast<int>(static_cast<long long>(windowX) * outputWidth / windowWidth) : 0;
  const int py = windowHeight > 0 ? static_cast<int>(static_cast<long long>(windowY) * outputHeight / windowHeight) : 0;
  return outputToScreen(letterbox(outputWidth, outputHeight, squarePixels_), px, py);
}

void Presenter::setTitle(const std::string& title) { SDL_SetWindowTitle(window_, title.c_str()); }

double Presenter::refreshMs() const {
  SDL_DisplayMode mode{};
  const int hz = (SDL_GetWindowDisplayMode(window_, &mode) == 0 && mode.refresh_rate > 0) ? mode.refresh_rate
                                                                                          : kFallbackRefreshHz;
  return 1000.0 / hz;
}

std::string Presenter::rendererName() const {
  if (renderer_ == nullptr) return "window surface";
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer_, &info) != 0 || info.name == nullptr) return "unknown";
  return info.name;
}

}  // namespace brax
