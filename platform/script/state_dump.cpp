/*
 * Collects the state of the emulated machine into one JSON object, reading the display and mouse
 * from the machine and the tones and clock from the host. Whether the program has ended is passed
 * in by the caller.
 */
#include "platform/script/state_dump.h"

#include <cmath>

#include "platform/script/screen_text.h"

namespace brax {

namespace {
/// A duration back in clock ticks, rounded to nine decimals so that the ticks
/// the program asked for (0.1, 2.5) read back as written, not 0.0999999...
double ticksOf(double durationMs) { return std::round(durationMs / kTickMs * 1e9) / 1e9; }
}  // namespace

nlohmann::json platformState(const Pc& machine, VirtualHost& host, bool programEnded) {
  const Display& display = machine.display;
  const MouseDriver& mouse = machine.mouse;
  nlohmann::json state;
  state["screenMode"] = display.screenMode() == ScreenMode::graphics ? "graphics" : "text";
  state["textRows"] = display.textRows();
  state["palette"] = display.palette();
  state["foreground"] = display.foreground();
  const MouseLimits& limits = mouse.limits();
  // A braced list of pairs that each start with a string becomes a JSON object, while the four
  // bare limits become an array.
  state["mouse"] = {
      {"present", mouse.present()},
      {"visibility", mouse.visibility()},
      {"x", mouse.x()},
      {"y", mouse.y()},
      {"buttons", mouse.buttonsHeld()},
      {"limits", {limits.xMin, limits.xMax, limits.yMin, limits.yMax}},
  };
  // Made an array from the start, so that a run without tones dumps [] and not null.
  nlohmann::json tones = nlohmann::json::array();
  for (const ToneRecord& tone : host.tones()) {
    tones.push_back({{"frequency", tone.frequency}, {"ticks", ticksOf(tone.durationMs)}, {"startMs", tone.startMs}});
  }
  state["tones"] = std::move(tones);
  state["tonesPlayed"] = host.tonesPlayed();
  state["clockMs"] = host.nowMs();
  state["programEnded"] = programEnded;
  state["text"] = screenText(display);
  return state;
}

}  // namespace brax
