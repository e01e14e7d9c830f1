#pragma once
// F12: the screen as it shows now (no pointer) written as an indexed PNG into
// the current folder, the same file a script's `shot` writes.

#include <ctime>
#include <functional>
#include <string>

#include "platform/display.h"

namespace brax {

/// brax-YYYYMMDD-HHMMSS.png for the local time `when`; when that name is
/// taken (two shots in one second), brax-YYYYMMDD-HHMMSS-2.png and so on.
std::string screenshotName(const std::tm& when, const std::function<bool(const std::string&)>& taken);

/// Writes the screenshot under a free name. Returns the name, or an empty
/// string with `error` set.
std::string writeScreenshot(const Display& display, std::string& error);

}  // namespace brax
