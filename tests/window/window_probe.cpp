// A small program for the window tests and the benchmark: opens the window
// host, draws a test picture on the emulated screen, and reports on stdout
// every key readKey returns and every change of what mouseRead reports.
//
//   window_probe [--scale N] [--square-pixels] [--filter sharp|nearest] [--fullscreen] [--mute]
//                [--volume P] [--no-mouse] [--pointer] [--keys-unseen] [--flash] [--reference FILE]
//
// Every key read also changes the screen (unless --keys-unseen, as most of a
// game's key reads change nothing until a command key comes): the box at the top left takes the
// next attribute (so the benchmark can see a key's result), 'p' changes
// palette entry 1, 's' shows or hides the pointer, 't' plays 401 tones of
// 0.1 tick. --reference writes the screen model as an indexed PNG after
// every change. Lines: "ready", "key C [S]" (the key's byte values),
// "mouse BX CX DX", "tones MS" (how long the 401 tones took to queue),
// "ended CODE". --flash instead flashes palette entry 1 as the title does
// (sixteen steps of the shortest pause) and looks at the mouse only between
// two cycles, with a line "look BX" for each look that finds a button down.

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "platform/pc.h"
#include "platform/output/png_file.h"
#include "platform/sdl/sdl_host.h"

namespace {

using namespace brax;

struct ProbeOptions {
  WindowSettings window;
  bool noMouse = false;
  bool pointer = false;
  bool keysUnseen = false;
  bool flash = false;
  std::string referencePath;
};

bool parse(int argc, char** argv, ProbeOptions& options) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    const bool hasValue = i + 1 < args.size();
    if (a == "--scale" && hasValue) {
      options.window.scale = std::atoi(args[++i].c_str());
    } else if (a == "--volume" && hasValue) {
      options.window.volumePercent = std::atoi(args[++i].c_str());
    } else if (a == "--filter" && hasValue) {
      options.window.filter = args[++i] == "sharp" ? ScaleFilter::sharp : ScaleFilter::nearest;
    } else if (a == "--reference" && hasValue) {
      options.referencePath = args[++i];
    } else if (a == "--square-pixels") {
      options.window.squarePixels = true;
    } else if (a == "--fullscreen") {
      options.window.fullscreen = true;
    } else if (a == "--mute") {
      options.window.mute = true;
    } else if (a == "--no-mouse") {
      options.noMouse = true;
    } else if (a == "--pointer") {
      options.pointer = true;
    } else if (a == "--flash") {
      options.flash = true;
    } else if (a == "--keys-unseen") {
      options.keysUnseen = true;
    } else {
      std::cerr << "window_probe: unknown argument " << a << "\n";
      return false;
    }
  }
  return true;
}

// Neighbouring pixels always differ (by 1 or 2 across, by 3 down), so a
// window that shows any pixel one place off does not match the model.
void drawPicture() {
  for (int y = 0; y < kScreenHeight; ++y) {
    for (int x = 0; x < kScreenWidth; ++x) plotPoint(x, y, (x + 3 * y + x / 16) & 15);
  }
  fillBox(200, 120, 439, 229, 0);
  setTextPosition(17, 28);
  writeText("BRAX window probe", false);
}

int keyBox = 0;
void showKeyBox() {
  keyBox = (keyBox + 1) & 15;
  fillBox(0, 0, 63, 31, keyBox);
}

void writeReference(const ProbeOptions& options) {
  if (options.referencePath.empty()) return;
  std::string error;
  if (!writeIndexedPng(options.referencePath, snapshot(pc().display), error)) std::cerr << "window_probe: " << error << "\n";
}

void playToneRun() {
  const double start = pc().host().nowMs();
  for (int i = 0; i < 401; ++i) playTone(1000, 0.1);
  std::cout << "tones " << pc().host().nowMs() - start << std::endl;
}

void actOn(const std::string& key, bool& pointerShown, bool keysUnseen) {
  if (key == "p") setPaletteEntry(1, pc().display.palette()[1] == 1 ? 36 : 1);
  if (key == "s") {
    pointerShown ? mouseHide() : mouseShow();
    pointerShown = !pointerShown;
  }
  if (key == "t") playToneRun();
  if (!keysUnseen) showKeyBox();
}

[[noreturn]] void flashAndLook() {
  constexpr int kSteps = 16;
  constexpr int kStepPause = 150;  // the title's
  for (;;) {
    for (int step = 0; step < kSteps; ++step) {
      setPaletteEntry(1, step);
      pause(kStepPause);
    }
    mouseRead();
    if (mouseOut().bx != 0) std::cout << "look " << mouseOut().bx << std::endl;
  }
}

void run(const ProbeOptions& options) {
  drawPicture();
  mouseReset();
  bool pointerShown = options.pointer;
  if (pointerShown) mouseShow();
  writeReference(options);
  std::cout << "ready" << std::endl;
  if (options.flash) flashAndLook();
  MouseRegisters last{};
  bool reported = false;
  for (;;) {
    const std::string key = readKey();
    if (!key.empty()) {
      std::cout << "key";
      for (const char c : key) std::cout << ' ' << static_cast<int>(static_cast<unsigned char>(c));
      std::cout << std::endl;
      actOn(key, pointerShown, options.keysUnseen);
      writeReference(options);
    }
    mouseRead();
    const MouseRegisters& now = mouseOut();
    if (!reported || now.bx != last.bx || now.cx != last.cx || now.dx != last.dx) {
      if (reported) std::cout << "mouse " << now.bx << ' ' << now.cx << ' ' << now.dx << std::endl;
      last = now;
      reported = true;
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  ProbeOptions options;
  if (!parse(argc, argv, options)) return 2;
  settleWindowEnvironment(options.window);
  std::string error;
  std::unique_ptr<Host> host = openWindowHost(options.window, error);
  if (!host) {
    std::cerr << "window_probe: " << error << "\n";
    return 1;
  }
  pc().mouse.setPresent(!options.noMouse);
  attachHost(*host);
  try {
    run(options);
  } catch (const ProgramEnded& ended) {
    std::cout << "ended " << ended.exitCode << std::endl;
    return ended.exitCode;
  }
  return 0;
}
