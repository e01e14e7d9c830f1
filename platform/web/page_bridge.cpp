#include "platform/web/page_bridge.h"

#include <emscripten.h>

#include <array>
#include <optional>
#include <vector>

#include "platform/script_language/key_names.h"

// Every function here forwards to Module.braxIo, the object web/brax-io.js
// puts on the module before the program starts.

// The oldest edge (web/input_edge.js) into out: its kind's place in
// kEdgeKinds below plus one (0 when none waits), then x, y, the button, and
// the length and characters of a key's name (ASCII, as every name is).
EM_JS(int, braxTakeEdge, (int* out, int nameCapacity), {
  const edge = Module.braxIo.takeEvent();
  if (!edge) return 0;
  const at = out >> 2;
  const key = edge.name || "";
  const length = Math.min(key.length, nameCapacity);
  HEAP32[at] = edge.x || 0;
  HEAP32[at + 1] = edge.y || 0;
  HEAP32[at + 2] = edge.button || 0;
  HEAP32[at + 3] = length;
  for (let i = 0; i < length; i++) HEAP32[at + 4 + i] = key.charCodeAt(i) & 0xff;
  return ['key', 'move', 'press', 'release', 'touch'].indexOf(edge.kind) + 1;
});

EM_JS(void, braxPresent, (const std::uint8_t* rgba, int width, int height), {
  Module.braxIo.present(new Uint8ClampedArray(HEAPU8.buffer, rgba, width * height * 4), width, height);
});

EM_JS(void, braxSetPointerShape, (const std::uint8_t* rgba, int width, int height), {
  Module.braxIo.setPointerShape(HEAPU8.slice(rgba, rgba + width * height * 4), width, height);
});

EM_JS(void, braxShowPointer, (int shown, int x, int y), { Module.braxIo.showPointer(shown !== 0, x, y); });

EM_ASYNC_JS(void, braxWaitForFrameOrInput, (), { await Module.braxIo.waitForInput(true); });

EM_ASYNC_JS(void, braxWaitForInput, (), { await Module.braxIo.waitForInput(false); });

EM_ASYNC_JS(void, braxSleep, (double ms), { await Module.braxIo.sleep(ms); });

EM_ASYNC_JS(void, braxWaitForInputFor, (double ms), { await Module.braxIo.waitForInputFor(ms); });

EM_JS(void, braxInputGiven, (), { Module.braxIo.inputGiven(); });

// out: the sample rate and the length in samples; returns 0 (no sound), 1 (a
// tone after silence) or 2 (a tone that follows the last).
EM_JS(int, braxPlaceTone, (double startMs, double durationMs, int* out), {
  const place = Module.braxIo.placeTone(startMs, durationMs);
  if (!place) return 0;
  HEAP32[out >> 2] = place.sampleRate;
  HEAP32[(out >> 2) + 1] = place.samples;
  return place.follows ? 2 : 1;
});

EM_JS(void, braxPlayTone, (const float* samples, int count, const float* tail, int tailCount), {
  Module.braxIo.playTone(HEAPF32.subarray(samples >> 2, (samples >> 2) + count),
                         HEAPF32.subarray(tail >> 2, (tail >> 2) + tailCount));
});

EM_JS(double, braxTimeOfDay, (), {
  const now = new Date();
  return (now.getHours() * 60 + now.getMinutes()) * 60 + now.getSeconds() +
         Math.floor(now.getMilliseconds() / 10) / 100;
});

// The page's computer seats as ASCII text ("2:perfect 2"): its length (-1
// for none), then the text into a buffer of that length plus one.
EM_JS(int, braxComputerSeatsLength, (), {
  const text = Module.braxIo.computerSeats();
  return text === null ? -1 : lengthBytesUTF8(text);
});
EM_JS(void, braxComputerSeats, (char* out, int size), { stringToUTF8(Module.braxIo.computerSeats(), out, size); });

// The fetched table's length (-1 while it is not there), then its bytes.
EM_JS(int, braxStrategyTableLength, (), {
  const bytes = Module.braxIo.strategyTable();
  return bytes ? bytes.length : -1;
});
EM_JS(void, braxStrategyTable, (std::uint8_t* out), { HEAPU8.set(Module.braxIo.strategyTable(), out); });

// The oldest request's place in kRequests below plus one, 0 when none waits.
EM_JS(int, braxTakeRequest, (), { return ['hurry', 'hint'].indexOf(Module.braxIo.takeRequest()) + 1; });

// The page's ?seed= as UTF-8 text: its length in bytes (-1 when none is
// given), then the text itself into a buffer of that length plus one.
EM_JS(int, braxSeedTextLength, (), {
  const text = Module.braxIo.seedText();
  return text === null ? -1 : lengthBytesUTF8(text);
});
EM_JS(void, braxSeedText, (char* out, int size), { stringToUTF8(Module.braxIo.seedText(), out, size); });

// The line as bytes and their count: a NUL in it (from ?seed=) is shown, not taken as its end.
EM_JS(void, braxShowNotice, (const char* line, int size), {
  Module.braxIo.notice(new TextDecoder().decode(HEAPU8.subarray(line, line + size)));
});

// A page without the announcer (the host's probe) takes no lines.
EM_JS(void, braxAnnounce, (const char* line, const char* recap, const char* title), {
  if (Module.braxAnnouncer) Module.braxAnnouncer.announce(UTF8ToString(line), UTF8ToString(recap), UTF8ToString(title));
});

// A page without the coach's panel (the host's probe) takes no hint.
EM_JS(void, braxShowHint, (const char* line, const char* json), {
  if (Module.braxIo.showHint) Module.braxIo.showHint(UTF8ToString(line), UTF8ToString(json));
});

EM_JS(void, braxShowReview, (const char* json), {
  if (Module.braxIo.showReview) Module.braxIo.showReview(UTF8ToString(json));
});

EM_JS(void, braxProgramEnded, (int exitCode), { Module.braxIo.programEnded(exitCode); });

namespace brax::web {

namespace {
// In the order braxTakeEdge names them.
constexpr std::array<InputEdge::Kind, 5> kEdgeKinds = {InputEdge::Kind::key, InputEdge::Kind::move,
                                                       InputEdge::Kind::press, InputEdge::Kind::release,
                                                       InputEdge::Kind::touch};
// Longer than any key's name ("Backspace"): a longer one is no key's.
constexpr int kMaxNameLength = 16;
}  // namespace

bool takeEdge(InputEdge& edge) {
  for (;;) {
    std::array<int, 4 + kMaxNameLength + 1> values{};
    const int kind = braxTakeEdge(values.data(), kMaxNameLength + 1);
    if (kind <= 0 || kind > static_cast<int>(kEdgeKinds.size())) return false;
    edge = InputEdge{};
    edge.kind = kEdgeKinds[static_cast<std::size_t>(kind - 1)];
    edge.x = values[0];
    edge.y = values[1];
    edge.button = values[2];
    if (edge.kind != InputEdge::Kind::key) return true;
    // The page names the key; what it is comes from the script language's one table.
    std::string name;
    for (int i = 0; i < values[3]; ++i) name += static_cast<char>(values[static_cast<std::size_t>(4 + i)]);
    if (std::optional<std::string> key = keyForName(name)) {
      edge.key = *key;
      return true;
    }
    // A name no key has: passed over.
  }
}

void setPointerShape(const std::uint8_t* rgba, int width, int height) { braxSetPointerShape(rgba, width, height); }

void present(const std::uint8_t* rgba, int width, int height) { braxPresent(rgba, width, height); }
void showPointer(bool shown, int x, int y) { braxShowPointer(shown ? 1 : 0, x, y); }
void waitForFrameOrInput() { braxWaitForFrameOrInput(); }
void waitForInput() { braxWaitForInput(); }
void sleepOrInput(double ms) { braxSleep(ms); }
void waitForInputFor(double ms) { braxWaitForInputFor(ms); }
void inputGiven() { braxInputGiven(); }
bool placeTone(double startMs, double durationMs, TonePlace& place) {
  int values[2] = {0, 0};
  const int kind = braxPlaceTone(startMs, durationMs, values);
  if (kind == 0) return false;
  place = {values[0], values[1], kind == 2};
  return true;
}
void playTone(const float* samples, int count, const float* tail, int tailCount) {
  braxPlayTone(samples, count, tail, tailCount);
}
double timeOfDay() { return braxTimeOfDay(); }
namespace {
// A text the page gives in two calls: its length in bytes (-1 for none),
// then the bytes into a buffer of that length plus one.
bool pageText(int (*lengthOf)(), void (*copy)(char*, int), std::string& text) {
  const int length = lengthOf();
  if (length < 0) return false;
  std::vector<char> buffer(static_cast<std::size_t>(length) + 1);
  copy(buffer.data(), static_cast<int>(buffer.size()));
  text.assign(buffer.data(), static_cast<std::size_t>(length));
  return true;
}
}  // namespace
bool seedText(std::string& text) { return pageText(braxSeedTextLength, braxSeedText, text); }
bool computerSeatsText(std::string& text) { return pageText(braxComputerSeatsLength, braxComputerSeats, text); }
bool strategyTable(std::vector<std::uint8_t>& bytes) {
  const int length = braxStrategyTableLength();
  if (length < 0) return false;
  bytes.resize(static_cast<std::size_t>(length));
  if (length > 0) braxStrategyTable(bytes.data());
  return true;
}
std::optional<Host::Request> takeRequest() {
  constexpr Host::Request kRequests[] = {Host::Request::hurry, Host::Request::hint};  // in the order of braxTakeRequest's list
  const int kind = braxTakeRequest();
  if (kind <= 0) return std::nullopt;
  return kRequests[kind - 1];
}
void showNotice(const std::string& line) { braxShowNotice(line.data(), static_cast<int>(line.size())); }
void announce(const char* line, const char* recap, const char* title) { braxAnnounce(line, recap, title); }
void showHint(const std::string& line, const std::string& json) { braxShowHint(line.c_str(), json.c_str()); }
void showReview(const std::string& json) { braxShowReview(json.c_str()); }
void programEnded(int exitCode) { braxProgramEnded(exitCode); }

}  // namespace brax::web
