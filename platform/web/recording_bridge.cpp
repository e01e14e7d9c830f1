#include "platform/web/recording_bridge.h"

#include <emscripten.h>

// Every function here forwards to Module.braxRecording, the object
// web/recording.js puts on the module before the program starts.

// The page may still be reading a shared link (its text is compressed, and
// the browser unpacks it asynchronously): the program waits for it here.
EM_ASYNC_JS(int, braxResumeLength, (), {
  await Module.braxRecording.ready;
  const offer = Module.braxRecording.toResume();
  return offer === null ? -1 : lengthBytesUTF8(offer.text);
});
EM_JS(void, braxResumeText, (char* out, int size), { stringToUTF8(Module.braxRecording.toResume().text, out, size); });
EM_JS(int, braxResumeNameLength, (), { return lengthBytesUTF8(Module.braxRecording.toResume().name); });
EM_JS(void, braxResumeName, (char* out, int size), { stringToUTF8(Module.braxRecording.toResume().name, out, size); });
EM_JS(double, braxFreshSeedHigh, (), { return Module.braxRecording.seedWord(); });
EM_JS(void, braxRecordingStarted, (const char* header, int resumed), {
  Module.braxRecording.started(UTF8ToString(header), resumed !== 0);
});
EM_JS(void, braxRecordLines, (const char* lines), { Module.braxRecording.append(UTF8ToString(lines)); });
EM_ASYNC_JS(void, braxCatchingUp, (double poll, double lastPoll), {
  await Module.braxRecording.catchingUp(poll, lastPoll);
});
EM_JS(void, braxResumeDone, (double inputs), { Module.braxRecording.resumed(inputs); });
EM_JS(void, braxResumeFailed, (const char* line), { Module.braxRecording.resumeFailed(UTF8ToString(line)); });
EM_JS(void, braxRecordingEnded, (), { Module.braxRecording.ended(); });

namespace brax::web {

namespace {
std::string copied(int length, void (*copy)(char*, int)) {
  std::string text(static_cast<std::size_t>(length) + 1, '\0');
  copy(text.data(), length + 1);
  text.resize(static_cast<std::size_t>(length));
  return text;
}
}  // namespace

bool recordingToResume(std::string& text, std::string& name) {
  const int length = braxResumeLength();
  if (length < 0) return false;
  text = copied(length, braxResumeText);
  name = copied(braxResumeNameLength(), braxResumeName);
  return true;
}

std::uint64_t freshSeed() {
  // Two 32-bit words: a double carries only 53 bits.
  const auto high = static_cast<std::uint64_t>(braxFreshSeedHigh());
  const auto low = static_cast<std::uint64_t>(braxFreshSeedHigh());
  return (high << 32) | low;
}

void recordingStarted(const std::string& header, bool resumed) { braxRecordingStarted(header.c_str(), resumed ? 1 : 0); }
void recordLines(const std::string& lines) { braxRecordLines(lines.c_str()); }
void catchingUp(std::uint64_t poll, std::uint64_t lastPoll) {
  braxCatchingUp(static_cast<double>(poll), static_cast<double>(lastPoll));
}
void resumeDone(std::size_t inputs) { braxResumeDone(static_cast<double>(inputs)); }
void resumeFailed(const std::string& message) { braxResumeFailed(message.c_str()); }
void recordingEnded() { braxRecordingEnded(); }

}  // namespace brax::web
