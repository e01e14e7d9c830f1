#include "platform/web/page_bridge.h"

#include <emscripten.h>

// Every function here forwards to Module.braxIo, the object web/brax-io.js
// puts on the module before the program starts.

EM_JS(int, braxTakeEvent, (int* out), {
  const event = Module.braxIo.takeEvent();
  if (!event) return 0;
  HEAP32[out >> 2] = event[1];
  HEAP32[(out >> 2) + 1] = event[2];
  return event[0];
});

EM_JS(void, braxPresent, (const std::uint8_t* rgba, int width, int height), {
  Module.braxIo.present(new Uint8ClampedArray(HEAPU8.buffer, rgba, width * height * 4), width, height);
});

EM_JS(void, braxShowPointer, (int shown, int x, int y), { Module.braxIo.showPointer(shown !== 0, x, y); });

EM_ASYNC_JS(void, braxWaitForFrameOrInput, (), { await Module.braxIo.waitForInput(true); });

EM_ASYNC_JS(void, braxWaitForInput, (), { await Module.braxIo.waitForInput(false); });

EM_JS(void, braxStartTone, (int frequency, double startMs, double durationMs), {
  Module.braxIo.startTone(frequency, startMs, durationMs);
});

EM_JS(double, braxTimeOfDay, (), {
  const now = new Date();
  return (now.getHours() * 60 + now.getMinutes()) * 60 + now.getSeconds() +
         Math.floor(now.getMilliseconds() / 10) / 100;
});

EM_JS(double, braxSeedFromPage, (), { return Module.braxIo.seed(); });

// A page without the announcer (the host's probe) takes no lines.
EM_JS(void, braxAnnounce, (const char* line, const char* recap, const char* title), {
  if (Module.braxAnnouncer) Module.braxAnnouncer.announce(UTF8ToString(line), UTF8ToString(recap), UTF8ToString(title));
});

EM_JS(void, braxProgramEnded, (int exitCode), { Module.braxIo.programEnded(exitCode); });

namespace brax::web {

bool takeEvent(InputEvent& event) {
  int values[2] = {0, 0};
  const int kind = braxTakeEvent(values);
  if (kind == 0) return false;
  event = {static_cast<EventKind>(kind), values[0], values[1]};
  return true;
}

void present(const std::uint8_t* rgba, int width, int height) { braxPresent(rgba, width, height); }
void showPointer(bool shown, int x, int y) { braxShowPointer(shown ? 1 : 0, x, y); }
void waitForFrameOrInput() { braxWaitForFrameOrInput(); }
void waitForInput() { braxWaitForInput(); }
void startTone(int frequency, double startMs, double durationMs) { braxStartTone(frequency, startMs, durationMs); }
double timeOfDay() { return braxTimeOfDay(); }
double seedFromPage() { return braxSeedFromPage(); }
void announce(const char* line, const char* recap, const char* title) { braxAnnounce(line, recap, title); }
void programEnded(int exitCode) { braxProgramEnded(exitCode); }

}  // namespace brax::web
