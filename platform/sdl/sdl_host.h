#pragma once
// The window host: SDL2 window, input, and the speaker as a square wave.
// This folder is the only code that includes SDL.

#include <memory>
#include <string>

#include "platform/host.h"
#include "platform/sdl/window_settings.h"

namespace brax {

/// Opens the window and the audio device and returns the window host.
/// Returns null with `error` set when no display can be opened; a missing
/// audio device only warns once on stderr.
std::unique_ptr<Host> openWindowHost(const WindowSettings& settings, std::string& error);
/// Sets the title of the window that `host`, made by openWindowHost, shows;
/// any other host is left alone.
void setWindowTitle(Host& host, const std::string& title);

}  // namespace brax
