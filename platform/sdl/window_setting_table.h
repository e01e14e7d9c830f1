#pragma once
// The window's settings, each once: its name in the settings file, its option
// on the command line, the words its value is written in, their range, its
// help and its default. The settings file (settings_file.h) and the command
// line (app/options.cpp) both read and write through this table, so a
// setting is parsed and described in one place. No SDL here.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/sdl/window_settings.h"

namespace brax {

struct WindowSettingRow {
  std::string_view name;         // in the settings file; "" for the command line only
  std::string_view meaning;      // the comment above it in the file, before its default
  std::string_view expected;     // what a value must be, for the messages ("sharp or nearest")
  std::string_view option;       // on the command line; "" for the file only
  std::string_view optionValue;  // the name of the option's value ("NAME"), or "" for a flag
  std::string_view flagValue;    // for a flag: the value it gives the setting ("yes", "square")
  std::string_view help;         // the option's line in --help
  /// Applies the value written in the setting's words; false, with `why`
  /// when the words can say more than `expected`, when it is not one.
  std::function<bool(std::string_view, WindowSettings&, std::string& why)> parse;
  /// The setting's value in its words.
  std::function<std::string(const WindowSettings&)> format;
};

/// Every setting of the window, in the order of the settings file.
const std::vector<WindowSettingRow>& windowSettingRows();

/// The row of the settings file's `name`, or null.
const WindowSettingRow* findWindowSetting(std::string_view name);

}  // namespace brax
