/*
 * Builds one table that turns each window setting from text into a WindowSettings field and back.
 * A row pairs a parse function, which checks a value and stores it, with a format function, which
 * writes the stored value in the same words. Small builders make the rows for two-word flags and
 * for free text, while numbers go through one shared range check. The table is made once, and
 * lookups by file name hand out pointers into it.
 */
#include "platform/sdl/window_setting_table.h"

#include "platform/whole_number.h"

namespace brax {

namespace {

// Zero is refused as a typed scale because WindowSettings::scale uses 0 for the remembered or
// default size.
constexpr int kMinScale = 1;
constexpr int kMaxScale = 8;  // 5120x2800: beyond the largest monitors
/// A window smaller than this on a side shows nothing one could play on; one
/// larger is beyond any display.
constexpr int kMinWindowSide = 64;
constexpr int kMaxWindowSide = 16384;
constexpr int kMaxVolume = 100;  // percent of full scale

// Both bounds must be zero or more, since they are cast to unsigned for wholeNumber; a negative
// one would become a huge number. `out` is written only on success, so a refused value leaves the
// setting as it was.
bool intInRange(std::string_view text, int lowest, int highest, int& out, std::string& why) {
  std::uint64_t value = 0;
  if (!wholeNumber(text, static_cast<std::uint64_t>(lowest), static_cast<std::uint64_t>(highest), value, why)) {
    return false;
  }
  // The value is at most `highest`, itself an int, so narrowing it loses nothing.
  out = static_cast<int>(value);
  return true;
}

/// A setting with two words, for a flag of the settings.
WindowSettingRow choiceRow(WindowSettingRow row, std::string_view whenFalse, std::string_view whenTrue,
                           bool WindowSettings::*field) {
  // The lambda copies the two words as views, not their characters, so the text behind them must
  // outlive the row; string literals do. The match is exact: for the pixels row, "square" stores
  // true, "4:3" stores false, and "Square" is refused.
  row.parse = [=](std::string_view value, WindowSettings& s, std::string&) {
    if (value != whenFalse && value != whenTrue) return false;
    s.*field = value == whenTrue;
    return true;
  };
  row.format = [=](const WindowSettings& s) { return std::string(s.*field ? whenTrue : whenFalse); };
  return row;
}

/// A setting whose words the program checks (the window does not know
/// them), or none.
WindowSettingRow textRow(WindowSettingRow row, std::string WindowSettings::*field) {
  row.parse = [=](std::string_view value, WindowSettings& s, std::string&) {
    // An empty string is how the field says there is none, so the word "none" is stored as empty
    // and format turns it back into "none".
    s.*field = value == "none" ? std::string() : std::string(value);
    return !value.empty();
  };
  row.format = [=](const WindowSettings& s) { return (s.*field).empty() ? std::string("none") : s.*field; };
  return row;
}

// Reads "auto" as 0 by 0, or splits at the first 'x': in "800x600" it is at index 3, giving 800
// and 600. The 'x' is lower case only.
bool parseSize(std::string_view value, WindowSettings& s, std::string& why) {
  if (value == "auto") {
    s.width = s.height = 0;
    return true;
  }
  const std::size_t x = value.find('x');
  int width = 0, height = 0;
  // The npos test must come first: without an 'x', x + 1 would wrap round to 0 and the whole text
  // would be read as the height.
  if (x == std::string_view::npos || !intInRange(value.substr(0, x), kMinWindowSide, kMaxWindowSide, width, why) ||
      !intInRange(value.substr(x + 1), kMinWindowSide, kMaxWindowSide, height, why)) {
    return false;
  }
  // Stored only once both sides have passed, so a good width with a bad height changes neither.
  s.width = width;
  s.height = height;
  return true;
}

// The reverse of parseSize: 800 and 600 give "800x600", and if either side is 0 the result is
// "auto".
std::string formatSize(const WindowSettings& s) {
  return s.width > 0 && s.height > 0 ? std::to_string(s.width) + "x" + std::to_string(s.height) : std::string("auto");
}

}  // namespace

// The rows are built on the first call and live until the program ends, so references and pointers
// to them stay valid. Values are given by position and must follow the order of WindowSettingRow's
// fields; the empty braces at the end of some rows are the parse and format that the builders fill
// in.
const std::vector<WindowSettingRow>& windowSettingRows() {
  static const std::vector<WindowSettingRow> rows = {
      {"", "", "a whole number from 1 to 8", "--scale", "N", "",
       "a window of N x 640 by N x 480 pixels (the 4:3 shape; N x 350 with --square-pixels), 1 to 8, made "
       "smaller to fit the display's usable area",
       [](std::string_view v, WindowSettings& s, std::string& why) {
         return intInRange(v, kMinScale, kMaxScale, s.scale, why);
       },
       [](const WindowSettings& s) { return std::to_string(s.scale); }},
      {"size", "The window's size in points, WIDTHxHEIGHT, or auto (1280x960, or 1280x700 with square pixels).",
       "WIDTHxHEIGHT with each side from 64 to 16384, or auto", "", "", "", "", parseSize, formatSize},
      choiceRow({"fullscreen", "Full screen (F11 or Alt+Enter in the window): yes or no.", "yes or no", "--fullscreen",
                 "", "yes", "start in full screen (F11 or Alt+Enter toggles it)", {}, {}},
                "no", "yes", &WindowSettings::fullscreen),
      choiceRow({"pixels", "The pixels' shape: 4:3 (as the monitors of its day showed them) or square.",
                 "4:3 or square", "--square-pixels", "", "square",
                 "show 1:1 pixels instead of the 4:3 shape of the monitors of its day", {}, {}},
                "4:3", "square", &WindowSettings::squarePixels),
      {"filter",
       "How the screen is scaled to the window: sharp (even rows and columns, their edges mixed at sizes that are "
       "not whole multiples) or nearest (exact pixels).",
       "sharp or nearest", "--filter", "NAME", "",
       "how the screen is scaled: sharp (the default: even rows, edges mixed at sizes that are not whole multiples) "
       "or nearest (exact pixels)",
       [](std::string_view value, WindowSettings& s, std::string&) {
         // Unknown words must be turned away here, because the next line takes whatever is not
         // "sharp" as nearest.
         if (value != "sharp" && value != "nearest") return false;
         s.filter = value == "sharp" ? ScaleFilter::sharp : ScaleFilter::nearest;
         return true;
       },
       [](const WindowSettings& s) { return std::string(s.filter == ScaleFilter::sharp ? "sharp" : "nearest"); }},
      {"volume", "The speaker's volume in percent, 0 to 100.", "a whole number from 0 to 100", "--volume", "PERCENT",
       "", "speaker volume from 0 to 100 (default 20)",
       [](std::string_view v, WindowSettings& s, std::string& why) {
         return intInRange(v, 0, kMaxVolume, s.volumePercent, why);
       },
       [](const WindowSettings& s) { return std::to_string(s.volumePercent); }},
      choiceRow({"mute", "No sound at all: yes or no.", "yes or no", "--mute", "", "yes", "no sound", {}, {}}, "no",
                "yes", &WindowSettings::mute),
      // The file's only: --computer is an option of every run, headless too (app/options.cpp).
      textRow({"computer",
               "The seats the computer plays, as --computer takes them (2:perfect, or 1:gentle,3:bold), or none.",
               "none, or SEAT:LEVEL pairs separated by commas", "", "", "", "", {}, {}},
              &WindowSettings::computer),
      // The file's only: --room-broker is read by the program, which knows brokers (app/rooms/).
      textRow({"room-broker",
               "The broker of live rooms (--room-open, --room-join), as --room-broker takes it (mqtt://HOST:PORT or "
               "mqtts://HOST:PORT), or none.",
               "none, or mqtt://HOST:PORT or mqtts://HOST:PORT", "", "", "", "", {}, {}},
              &WindowSettings::roomBroker),
  };
  return rows;
}

const WindowSettingRow* findWindowSetting(std::string_view name) {
  // The scale row has an empty name, being for the command line only; without this test an empty
  // name would find it.
  if (name.empty()) return nullptr;
  // Taken by reference, so that the address returned is that of the table's own row and not of a
  // copy gone after the loop.
  for (const WindowSettingRow& row : windowSettingRows()) {
    if (row.name == name) return &row;
  }
  return nullptr;
}

}  // namespace brax
