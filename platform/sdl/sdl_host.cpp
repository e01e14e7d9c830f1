#include "platform/sdl/sdl_host.h"

#include <SDL.h>

#include <cstdio>

#include "platform/sdl/window_host.h"

namespace brax {

std::unique_ptr<SdlHost> SdlHost::open(const WindowSettings& settings, std::string& error) {
  // The host handles Ctrl+C itself (with its own exit code), so SDL must not
  // turn it into a quit event.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    error = std::string("cannot open a window (") + SDL_GetError() + ")";
    SDL_Quit();
    return nullptr;
  }
  std::unique_ptr<Presenter> presenter = Presenter::create(settings, error);
  if (!presenter) {
    SDL_Quit();
    return nullptr;
  }
  std::unique_ptr<Speaker> speaker;
  if (!settings.mute) {
    std::string audioError;
    speaker = Speaker::open(settings.volumePercent, audioError);
    if (!speaker) std::fprintf(stderr, "brax: no sound (%s); playing silently\n", audioError.c_str());
  }
  return std::make_unique<WindowHost>(std::move(presenter), std::move(speaker));
}

}  // namespace brax
