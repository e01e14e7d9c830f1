// Timing helper for bench/window_bench.sh and bench/rooms_window_bench.sh, working on the X server directly
// so that it measures what a player would see.
//
//   x_timing first-content TITLE_PREFIX COMMAND [ARGS...]
//       starts COMMAND and prints "MS PID WINDOW": milliseconds from the start
//       until a top-level window whose name begins with TITLE_PREFIX shows a
//       pixel that is not black. COMMAND is left running. The window is read
//       when the X server reports that something was drawn in it (DAMAGE),
//       through shared memory (MIT-SHM): reading it over and over would keep
//       the X server, which the program watched is talking to, busy, and a
//       large window longer than a small one.
//   x_timing latency WINDOW X Y WIDTH HEIGHT COUNT KEY1 KEY2
//       COUNT times: presses KEY1 or KEY2 (by turns) through the XTEST
//       extension and times until the rectangle of the window changes;
//       prints one latency in milliseconds per line ("miss" after a second).
//   x_timing across KEY_WINDOW KEY WINDOW X Y WIDTH HEIGHT [WINDOW X Y WIDTH HEIGHT...]
//       presses KEY once in KEY_WINDOW (sent to it, as xdotool key --window
//       does, whatever has the focus) and prints, one a
//       line in the order given, the milliseconds until each window's
//       rectangle changed ("miss" after 10 s): a throw asked in one window of
//       a live room and its dice on every window's screen.
//   x_timing steps WINDOW X Y WIDTH HEIGHT SECONDS
//       watches the rectangle of the window for SECONDS and prints, one a line,
//       how many milliseconds each picture of it stayed before the next change
//       (the first, whose start was not seen, is left out): the length of each
//       colour step of the title's flashing.

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <X11/extensions/Xdamage.h>
#include <X11/extensions/XTest.h>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr double kGiveUpMs = 10000;    // first content: a program that shows nothing in 10 s is broken
constexpr double kMissMs = 1000;       // latency: a key not shown within a second counts as missed
constexpr useconds_t kPollUs = 500;    // how often the window is looked at
constexpr useconds_t kSettleUs = 150000;  // between latency samples, for the screen to come to rest
constexpr int kClosingTries = 6000;       // 3 s of kPollUs for an earlier window to go

double nowMs() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return t.tv_sec * 1000.0 + t.tv_nsec / 1e6;
}

int ignoreErrors(Display*, XErrorEvent*) { return 0; }

// The top-level windows whose name begins with `prefix`.
std::vector<Window> windowsNamed(Display* display, const std::string& prefix) {
  Window root = 0;
  Window parent = 0;
  Window* children = nullptr;
  unsigned count = 0;
  std::vector<Window> found;
  if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count) == 0) return found;
  for (unsigned i = 0; i < count; ++i) {
    char* name = nullptr;
    if (XFetchName(display, children[i], &name) != 0 && name != nullptr) {
      if (std::strncmp(name, prefix.c_str(), prefix.size()) == 0) found.push_back(children[i]);
      XFree(name);
    }
  }
  if (children != nullptr) XFree(children);
  return found;
}

// The newest (topmost) window of that name which was not there before the program started.
Window newestWindowNamed(Display* display, const std::string& prefix, const std::vector<Window>& before) {
  Window newest = 0;
  for (const Window w : windowsNamed(display, prefix)) {
    if (std::find(before.begin(), before.end(), w) == before.end()) newest = w;
  }
  return newest;
}

// The pixels of a rectangle of the window, or empty when it cannot be read (not mapped yet).
std::vector<unsigned long> grab(Display* display, Window window, int x, int y, int width, int height) {
  std::vector<unsigned long> pixels;
  XImage* image = XGetImage(display, window, x, y, static_cast<unsigned>(width), static_cast<unsigned>(height), AllPlanes, ZPixmap);
  if (image == nullptr) return pixels;
  pixels.reserve(static_cast<std::size_t>(width) * height);
  for (int j = 0; j < height; ++j) {
    for (int i = 0; i < width; ++i) pixels.push_back(XGetPixel(image, i, j) & 0xFFFFFF);
  }
  XDestroyImage(image);
  return pixels;
}

bool windowSize(Display* display, Window window, int& width, int& height) {
  XWindowAttributes attributes{};
  if (XGetWindowAttributes(display, window, &attributes) == 0 || attributes.map_state != IsViewable) return false;
  width = attributes.width;
  height = attributes.height;
  return true;
}

// A whole window read into shared memory, one segment kept for its size.
class ShmWindowImage {
 public:
  explicit ShmWindowImage(Display* display) : display_(display) {}
  ~ShmWindowImage() { release(); }
  ShmWindowImage(const ShmWindowImage&) = delete;
  ShmWindowImage& operator=(const ShmWindowImage&) = delete;

  // Whether the window (of that size) shows a pixel that is not black; false
  // too when it cannot be read.
  bool showsContent(Window window, int width, int height) {
    if ((image_ == nullptr || image_->width != width || image_->height != height) && !make(width, height)) return false;
    if (XShmGetImage(display_, window, image_, 0, 0, AllPlanes) == 0) return false;
    for (int j = 0; j < height; ++j) {
      const char* row = image_->data + static_cast<std::size_t>(j) * image_->bytes_per_line;
      if (image_->bits_per_pixel == 32) {
        const auto* pixels = reinterpret_cast<const std::uint32_t*>(row);
        for (int i = 0; i < width; ++i) {
          if ((pixels[i] & 0xFFFFFF) != 0) return true;
        }
      } else {
        for (int i = 0; i < width; ++i) {
          if ((XGetPixel(image_, i, j) & 0xFFFFFF) != 0) return true;
        }
      }
    }
    return false;
  }

 private:
  bool make(int width, int height) {
    release();
    const int screen = DefaultScreen(display_);
    image_ = XShmCreateImage(display_, DefaultVisual(display_, screen), DefaultDepth(display_, screen), ZPixmap,
                             nullptr, &segment_, static_cast<unsigned>(width), static_cast<unsigned>(height));
    if (image_ == nullptr) return false;
    segment_.shmid = shmget(IPC_PRIVATE, static_cast<std::size_t>(image_->bytes_per_line) * height, IPC_CREAT | 0600);
    if (segment_.shmid < 0) return release(), false;
    segment_.shmaddr = image_->data = static_cast<char*>(shmat(segment_.shmid, nullptr, 0));
    segment_.readOnly = False;
    // Marked for removal at once: it goes when both sides have let go of it.
    if (segment_.shmaddr == reinterpret_cast<char*>(-1) || XShmAttach(display_, &segment_) == 0) return release(), false;
    XSync(display_, False);
    shmctl(segment_.shmid, IPC_RMID, nullptr);
    attached_ = true;
    return true;
  }
  void release() {
    if (attached_) XShmDetach(display_, &segment_);
    if (segment_.shmaddr != nullptr && segment_.shmaddr != reinterpret_cast<char*>(-1)) shmdt(segment_.shmaddr);
    if (segment_.shmid >= 0 && !attached_) shmctl(segment_.shmid, IPC_RMID, nullptr);
    if (image_ != nullptr) {
      image_->data = nullptr;
      XDestroyImage(image_);
    }
    image_ = nullptr;
    segment_ = {};
    segment_.shmid = -1;
    attached_ = false;
  }

  Display* display_;
  XImage* image_ = nullptr;
  XShmSegmentInfo segment_{0, -1, nullptr, False};
  bool attached_ = false;
};

// Waits up to `ms` for the X server to send an event.
void waitForEvent(Display* display, double ms) {
  if (XPending(display) > 0) return;
  pollfd connection{ConnectionNumber(display), POLLIN, 0};
  poll(&connection, 1, static_cast<int>(std::ceil(ms)));
}

int firstContent(Display* display, const std::string& prefix, char** command) {
  int damageEvent = 0;
  int damageError = 0;
  if (XShmQueryExtension(display) == 0 || XDamageQueryExtension(display, &damageEvent, &damageError) == 0) {
    std::fprintf(stderr, "x_timing: the X server lacks MIT-SHM or DAMAGE\n");
    return 2;
  }
  // Windows left by an earlier program are not this one's. One that is still
  // closing is waited for first, as a new window may take its number.
  for (int tries = 0; tries < kClosingTries && !windowsNamed(display, prefix).empty(); ++tries) usleep(kPollUs);
  const std::vector<Window> before = windowsNamed(display, prefix);
  const double start = nowMs();
  const pid_t pid = fork();
  if (pid == 0) {
    execvp(command[0], command);
    std::perror("x_timing: exec");
    _exit(127);
  }
  ShmWindowImage image(display);
  Window window = 0;
  bool look = false;
  while (nowMs() - start < kGiveUpMs) {
    // The newest window of the program: SDL makes its window again when the
    // renderer it is given needs another kind (OpenGL).
    if (const Window newest = newestWindowNamed(display, prefix, before); newest != 0 && newest != window) {
      window = newest;
      // Told of every drawing from now on; what was drawn before is looked at once.
      XDamageCreate(display, window, XDamageReportNonEmpty);
      look = true;
    }
    int width = 0;
    int height = 0;
    if (look && windowSize(display, window, width, height) && image.showsContent(window, width, height)) {
      std::printf("%.1f %d %lu\n", nowMs() - start, static_cast<int>(pid), window);
      return 0;
    }
    look = false;
    waitForEvent(display, kPollUs / 1000.0);
    while (XPending(display) > 0) {
      XEvent event;
      XNextEvent(display, &event);
      if (event.type == damageEvent + XDamageNotify) {
        XDamageSubtract(display, reinterpret_cast<XDamageNotifyEvent*>(&event)->damage, None, None);
        look = true;
      }
    }
  }
  std::fprintf(stderr, "x_timing: no content from %s within %.0f ms\n", command[0], kGiveUpMs);
  std::printf("- %d 0\n", static_cast<int>(pid));
  return 1;
}

int latency(Display* display, char** args) {
  const Window window = std::strtoul(args[0], nullptr, 0);
  const int x = std::atoi(args[1]);
  const int y = std::atoi(args[2]);
  const int width = std::atoi(args[3]);
  const int height = std::atoi(args[4]);
  const int count = std::atoi(args[5]);
  const KeyCode keys[2] = {XKeysymToKeycode(display, XStringToKeysym(args[6])),
                           XKeysymToKeycode(display, XStringToKeysym(args[7]))};
  for (int n = 0; n < count; ++n) {
    const std::vector<unsigned long> before = grab(display, window, x, y, width, height);
    const KeyCode key = keys[n % 2];
    XTestFakeKeyEvent(display, key, True, CurrentTime);
    XTestFakeKeyEvent(display, key, False, CurrentTime);
    XFlush(display);
    const double sent = nowMs();
    bool seen = false;
    while (nowMs() - sent < kMissMs) {
      if (grab(display, window, x, y, width, height) != before) {
        seen = true;
        break;
      }
      usleep(kPollUs);
    }
    if (seen) {
      std::printf("%.2f\n", nowMs() - sent);
    } else {
      std::printf("miss\n");
    }
    std::fflush(stdout);
    usleep(kSettleUs);
  }
  return 0;
}

int across(Display* display, Window keyWindow, int count, char** args) {
  struct Watch {
    Window window;
    int x, y, width, height;
    std::vector<unsigned long> before;
    double changedMs = -1;
  };
  std::vector<Watch> watches;
  for (int i = 1; i + 4 < count; i += 5) {
    Watch w{std::strtoul(args[i], nullptr, 0), std::atoi(args[i + 1]), std::atoi(args[i + 2]), std::atoi(args[i + 3]),
            std::atoi(args[i + 4]), {}};
    w.before = grab(display, w.window, w.x, w.y, w.width, w.height);
    watches.push_back(std::move(w));
  }
  XKeyEvent press{};
  press.display = display;
  press.window = keyWindow;
  press.root = DefaultRootWindow(display);
  press.time = CurrentTime;
  press.same_screen = True;
  press.keycode = XKeysymToKeycode(display, XStringToKeysym(args[0]));
  press.type = KeyPress;
  XSendEvent(display, keyWindow, True, KeyPressMask, reinterpret_cast<XEvent*>(&press));
  XKeyEvent release = press;
  release.type = KeyRelease;
  XSendEvent(display, keyWindow, True, KeyReleaseMask, reinterpret_cast<XEvent*>(&release));
  XFlush(display);
  const double sent = nowMs();
  std::size_t seen = 0;
  while (seen < watches.size() && nowMs() - sent < kGiveUpMs) {
    for (Watch& w : watches) {
      if (w.changedMs < 0 && grab(display, w.window, w.x, w.y, w.width, w.height) != w.before) {
        w.changedMs = nowMs() - sent;
        ++seen;
      }
    }
    usleep(kPollUs);
  }
  for (const Watch& w : watches) {
    if (w.changedMs >= 0) {
      std::printf("%.2f\n", w.changedMs);
    } else {
      std::printf("miss\n");
    }
  }
  return 0;
}

int steps(Display* display, char** args) {
  const Window window = std::strtoul(args[0], nullptr, 0);
  const int x = std::atoi(args[1]);
  const int y = std::atoi(args[2]);
  const int width = std::atoi(args[3]);
  const int height = std::atoi(args[4]);
  const double seconds = std::atof(args[5]);
  std::vector<unsigned long> shown = grab(display, window, x, y, width, height);
  const double start = nowMs();
  double changedMs = -1;  // none seen yet
  while (nowMs() - start < seconds * 1000) {
    std::vector<unsigned long> now = grab(display, window, x, y, width, height);
    if (now != shown) {
      const double at = nowMs();
      if (changedMs >= 0) std::printf("%.1f\n", at - changedMs);
      changedMs = at;
      shown = std::move(now);
    }
    usleep(kPollUs);
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    std::fprintf(stderr, "x_timing: no display\n");
    return 2;
  }
  XSetErrorHandler(ignoreErrors);
  const std::string mode = argc > 1 ? argv[1] : "";
  if (mode == "first-content" && argc >= 4) return firstContent(display, argv[2], argv + 3);
  if (mode == "latency" && argc == 10) return latency(display, argv + 2);
  if (mode == "steps" && argc == 8) return steps(display, argv + 2);
  if (mode == "across" && argc >= 9 && (argc - 4) % 5 == 0) {
    return across(display, std::strtoul(argv[2], nullptr, 0), argc - 3, argv + 3);
  }
  std::fprintf(stderr,
               "usage: x_timing first-content TITLE_PREFIX COMMAND... | latency WINDOW X Y W H COUNT KEY1 KEY2"
               " | steps WINDOW X Y W H SECONDS | across KEY_WINDOW KEY WINDOW X Y W H [WINDOW X Y W H...]\n");
  return 2;
}
