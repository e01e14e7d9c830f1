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
/// audio device only warns once on stderr. Its title and the playing of a
/// recording are set through the Host's optional calls (setTitle,
/// watchRecording). It sets the environment (PulseAudio's buffer; the locale
/// while SDL's video starts, only when no other thread runs).
std::unique_ptr<Host> openWindowHost(const WindowSettings& settings, std::string& error);

}  // namespace brax
