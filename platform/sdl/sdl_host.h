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
/// Makes the window made by openWindowHost a player of a recording: its own
/// keys and pointer no longer reach the program, whose input comes from the
/// recording alone; Space plays it 2, 4, 8 and 16 times as fast (silently)
/// and then at its pace again; F11 and F12 work as ever. While `inputLeft`,
/// polls do not sleep, so the program reaches each input's poll at once and
/// the pace is kept by waiting there. Any other host is left alone.
void watchRecording(Host& host, bool inputLeft);

}  // namespace brax
