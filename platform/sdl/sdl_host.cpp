#include "platform/sdl/sdl_host.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string_view>

#include "platform/sdl/quiet_stderr.h"
#include "platform/sdl/trace.h"
#include "platform/sdl/window_host.h"
#include "platform/sdl/x11_errors.h"

namespace brax {

namespace {
// How much a PulseAudio server (or PipeWire's) keeps queued for the window
// ahead of what is heard. SDL asks for as little as one callback's samples
// (12 ms), so an audio thread or server woken late on a busy machine found
// nothing queued and the bust broke up into pieces; 60 ms rides out such
// delays, and is all the latency it adds. libpulse reads it from the
// environment when the stream is made; a value the user set is kept.
constexpr char kServerBufferMs[] = "60";

// The environment's locale while SDL's video starts. SDL opens the X input
// method in the locale the environment names, and in a UTF-8 one Xlib first
// reads that locale's whole table of compose sequences (some 6000 lines): a
// third of the time SDL's video takes to start, before the window is made.
// The window takes only printable ASCII as text, which the C locale's input
// method gives as well, dead keys and compose sequences that make ASCII
// characters included (its table is the ISO 8859-1 one). Only the input
// method sees the change: SDL puts its own locale back at once. The
// environment is changed only before any thread starts (setenv beside a
// thread that reads the environment is a race; a room's network thread runs
// before the window opens), and put back after SDL's start only while the
// process still has one thread; else it stays C, which nothing of the window
// reads again (the program never asks for the environment's locale itself).
struct EnvironmentLocale {
  bool changed = false;
  std::optional<std::string> saved;
};
EnvironmentLocale& environmentLocale() {
  static EnvironmentLocale locale;
  return locale;
}

// Whether this is the process's one thread (Linux's count of them; false where it cannot be read).
bool onlyThread() {
  std::FILE* status = std::fopen("/proc/self/status", "r");
  if (status == nullptr) return false;
  char line[128];
  bool only = false;
  while (std::fgets(line, sizeof line, status) != nullptr) {
    if (std::strncmp(line, "Threads:", 8) == 0) {
      only = std::strtol(line + 8, nullptr, 10) == 1;
      break;
    }
  }
  std::fclose(status);
  return only;
}

void putEnvironmentLocaleBack() {
  EnvironmentLocale& locale = environmentLocale();
  if (!locale.changed || !onlyThread()) return;
  locale.changed = false;
  if (locale.saved) {
    setenv("LC_ALL", locale.saved->c_str(), 1);
  } else {
    unsetenv("LC_ALL");
  }
}

// Video drivers that show nothing anywhere. SDL falls back to one of them
// when there is no display at all; a game in an invisible window would
// wait for keys forever, so that counts as no display unless asked for.
bool showsNothing(std::string_view driver) {
  const char* asked = std::getenv("SDL_VIDEODRIVER");
  if (asked != nullptr && driver == asked) return false;
  return driver == "offscreen" || driver == "dummy" || driver == "evdev";
}
}  // namespace

void settleWindowEnvironment(const WindowSettings& settings) {
  if (!settings.mute) setenv("PULSE_LATENCY_MSEC", kServerBufferMs, 0);
  EnvironmentLocale& locale = environmentLocale();
  if (locale.changed || !onlyThread()) return;
  locale.changed = true;
  if (const char* all = std::getenv("LC_ALL")) locale.saved = all;
  setenv("LC_ALL", "C", 1);
}

std::unique_ptr<Host> openWindowHost(const WindowSettings& settings, std::string& error) {
  // The host handles Ctrl+C itself (with its own exit code), so SDL must not
  // turn it into a quit event.
  trace("open");
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  // Before SDL's video starts, so that SDL takes it as the handler to pass
  // errors on to, and puts it back (not Xlib's) when it quits.
  keepX11Errors();
  int started = 0;
  {
    const QuietStderr quiet;
    started = SDL_Init(SDL_INIT_VIDEO);
  }
  putEnvironmentLocaleBack();
  if (started != 0) {
    error = std::string("cannot open a window (") + SDL_GetError() + ")";
    SDL_Quit();
    return nullptr;
  }
  if (const char* driver = SDL_GetCurrentVideoDriver(); driver == nullptr || showsNothing(driver)) {
    error = "cannot open a window (no display found)";
    SDL_Quit();
    return nullptr;
  }
  trace("video");
  std::unique_ptr<Presenter> presenter = Presenter::create(settings, error);
  if (!presenter) {
    SDL_Quit();
    return nullptr;
  }
  trace("window");
  WindowHost::SpeakerOpener openSpeaker;
  if (!settings.mute) {
    openSpeaker = [volume = settings.volumePercent] {
      std::string audioError;
      std::unique_ptr<Speaker> opened = Speaker::open(volume, audioError);
      if (!opened) std::fprintf(stderr, "brax: no sound (%s); playing silently\n", audioError.c_str());
      trace("audio");
      return opened;
    };
  }
  return std::make_unique<WindowHost>(std::move(presenter), std::move(openSpeaker), settings);
}

}  // namespace brax
