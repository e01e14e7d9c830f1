#include "platform/sdl/alsa_messages.h"

#include <dlfcn.h>

namespace brax {

namespace {
// The shape of ALSA's snd_lib_error_handler_t; declared here so that no ALSA
// header is needed: the library is looked up at run time.
using MessageHandler = void (*)(const char* file, int line, const char* function, int error, const char* format, ...);
using SetHandler = int (*)(MessageHandler handler);

extern "C" void dropAlsaMessage(const char*, int, const char*, int, const char*, ...) {}
}  // namespace

void silenceAlsaMessages() {
  void* library = dlopen("libasound.so.2", RTLD_LAZY);
  if (library == nullptr) return;
  // The handle stays open: the handler must outlive every ALSA call SDL makes.
  if (auto set = reinterpret_cast<SetHandler>(dlsym(library, "snd_lib_error_set_handler")); set != nullptr) {
    set(dropAlsaMessage);
  }
}

}  // namespace brax
