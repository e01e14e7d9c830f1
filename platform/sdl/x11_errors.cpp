#include "platform/sdl/x11_errors.h"

#include <X11/Xlib.h>
#include <dlfcn.h>

#include <atomic>

namespace brax {

namespace {
using ErrorHandler = int (*)(Display*, XErrorEvent*);
using SetErrorHandler = ErrorHandler (*)(ErrorHandler);
using GetErrorText = int (*)(Display*, int, char*, int);

GetErrorText getErrorText = nullptr;
constexpr int kTextBytes = 128;  // room for the longest of Xlib's error names and descriptions
char firstErrorText[kTextBytes] = {};
std::atomic<bool> errorKept{false};

// Called by Xlib inside the request that failed: it may not make requests of
// its own, and looking up the error's text makes none.
extern "C" int keepError(Display* display, XErrorEvent* event) {
  if (!errorKept.exchange(true) && getErrorText != nullptr) {
    getErrorText(display, event->error_code, firstErrorText, kTextBytes);
  }
  return 0;
}
}  // namespace

void keepX11Errors() {
  // The handle stays open: the handler must outlive every Xlib call SDL makes.
  void* library = dlopen("libX11.so.6", RTLD_LAZY);
  if (library == nullptr) return;  // no X11 on this system
  getErrorText = reinterpret_cast<GetErrorText>(dlsym(library, "XGetErrorText"));
  if (auto set = reinterpret_cast<SetErrorHandler>(dlsym(library, "XSetErrorHandler")); set != nullptr) {
    set(keepError);
  }
}

std::string firstX11Error() {
  if (!errorKept) return {};
  return firstErrorText[0] != '\0' ? firstErrorText : "an error of the X server";
}

}  // namespace brax
