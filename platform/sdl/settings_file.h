#pragma once
// The settings file: what the window remembers between runs, as plain text a
// person can edit, one "name = value" a line under a comment that says what
// it is and its default. No SDL here: the command line reads the file, the
// window host writes what the player changes.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/sdl/window_settings.h"

namespace brax {

/// $XDG_CONFIG_HOME/brax/settings.conf, or $HOME/.config/brax/settings.conf
/// when XDG_CONFIG_HOME is unset, empty or not an absolute path (which the
/// XDG rules say to ignore); empty when neither gives a folder. Either
/// argument may be null.
std::string settingsPath(const char* xdgConfigHome, const char* home);

/// Applies the settings in `text` (a file's content) onto `settings`. Blank
/// lines and lines starting with '#' are skipped. Returns one warning per
/// line that is not understood, each "FILE:LINE: what is wrong" (quoting a
/// short, escaped part of the line): an unknown
/// name or a line that is no setting is ignored; a bad value gives the
/// setting its default and the warning names that default. A file with many
/// such lines ends its warnings with one line counting the rest.
std::vector<std::string> parseSettings(std::string_view text, const std::string& fileName, WindowSettings& settings);

/// The whole text of a settings file holding `settings`.
std::string formatSettings(const WindowSettings& settings);

/// Reads the file at `path` onto `settings`. A missing file changes nothing
/// and warns nothing; one that cannot be read gives one warning and leaves
/// the defaults. Returns the warnings.
std::vector<std::string> readSettingsFile(const std::string& path, WindowSettings& settings);

/// Reads the file as it is now, applies `change` and writes back only the
/// settings whose value that changed: each one's line is replaced (or added
/// under its comment when the file has none), and every other line (a
/// person's comments, a misspelt setting, a bad value) stays as it stands. A
/// missing file is made whole with the defaults, making its folder; one that
/// cannot be read is left alone, and one that is a link, not a plain file or
/// another user's is never written. The reading and the writing hold a lock
/// on the folder, so two windows whose changes cross both keep theirs; the
/// file is written through a temporary renamed into place, so it is never
/// half-written. Returns false with `error` set.
bool updateSettingsFile(const std::string& path, const std::function<void(WindowSettings&)>& change,
                        std::string& error);

}  // namespace brax
