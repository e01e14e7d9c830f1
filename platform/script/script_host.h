#pragma once
// The headless host: runs the program on a virtual clock, feeding it the input
// of a script and writing what the script asks for (screenshots, state, sound).

#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/virtual_host.h"

namespace brax {

struct ScriptSettings {
  std::string audioOutPath;  // --audio-out: the speaker as a 16-bit mono 44100 Hz WAV; empty for none
  /// Adds the game's own fields to a `state` dump (the platform knows nothing of the game).
  std::function<void(nlohmann::json&)> addGameState;
};

class ScriptHost;

/// Reads and checks a whole script. Returns null with `error` set ("FILE:LINE: what")
/// for a file that cannot be read or a bad line; nothing has run then.
std::unique_ptr<ScriptHost> loadScript(const std::string& path, ScriptSettings settings, std::string& error);

}  // namespace brax
