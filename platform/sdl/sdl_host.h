#pragma once
// The window host: SDL2 window, input, and the speaker as a square wave.
// This folder is the only code that includes SDL.

#include <memory>
#include <string>

#include "platform/host.h"
#include "platform/sdl/window_settings.h"

namespace brax {

/// Sets what the window's libraries read from the environment: PulseAudio's
/// buffer (unless muted or set by the user) and the C locale for SDL's input
/// method while openWindowHost starts SDL's video. Called first, before the
/// program starts any thread (a room's network thread): setenv beside a
/// running thread that reads the environment is a race.
void settleWindowEnvironment(const WindowSettings& settings);

/// Opens the window and the audio device and returns the window host.
/// Returns null with `error` set when no display can be opened; a missing
/// audio device only warns once on stderr. Its title and the playing of a
/// recording are set through the Host's optional calls (setTitle,
/// watchRecording). settleWindowEnvironment comes first.
std::unique_ptr<Host> openWindowHost(const WindowSettings& settings, std::string& error);

}  // namespace brax
