// A small program for testing the browser host on its own: it echoes every
// key as readKey returns it and every change of the mouse reading, on the
// screen and to the page (Module.braxProbeLog), so a test can check the exact
// key strings and that a quick click is never lost.

#include <emscripten.h>

#include <cstdio>
#include <string>

#include "platform/pc.h"
#include "platform/web/web_host.h"

namespace {

EM_JS(void, probeReport, (const char* line), {
  (Module.braxProbeLog = Module.braxProbeLog || []).push(UTF8ToString(line));
});

void report(const std::string& line) {
  probeReport(line.c_str());
  brax::setTextPosition(20, 1);
  brax::writeText(line + std::string(40, ' '), false);
}

}  // namespace

int main() {
  static brax::WebHost host;
  brax::attachHost(host);
  brax::setScreenMode(brax::ScreenMode::graphics);
  brax::setTextRows(43);
  brax::setTextColour(14, 1);
  brax::clearScreen();
  brax::fillBox(100, 100, 199, 149, 4);  // a block a test can find on the canvas
  brax::setTextPosition(2, 2);
  brax::writeText("BROWSER HOST PROBE", true);
  brax::mouseReset();
  brax::mouseShow();
  report("ready");
  brax::MouseRegisters last;
  for (;;) {
    const std::string key = brax::readKey();
    if (!key.empty()) {
      std::string line = "key";
      for (unsigned char c : key) line += " " + std::to_string(c);
      report(line);
    }
    brax::mouseRead();
    const brax::MouseRegisters& now = brax::mouseOut();
    if (now.bx != last.bx || now.cx != last.cx || now.dx != last.dx) {
      last = now;
      char line[64];
      std::snprintf(line, sizeof line, "mouse %d %d %d", now.bx, now.cx, now.dx);
      report(line);
    }
    if (key == "t") brax::playTone(440, 2.0);  // a tone on request, for trying the speaker
  }
}
