// Checks a capture of the window against the screen model, for the window
// tests under Xvfb.
//
//   window_compare centre WIDTH HEIGHT SX SY [--square-pixels]
//       prints the window pixel at the centre of screen pixel (SX, SY) in a
//       window of WIDTH x HEIGHT (where a synthetic click should go)
//   window_compare match REFERENCE.png CAPTURE.ppm [--square-pixels] [--pointer X Y] [--sharp]
//       every pixel of the capture (a binary PPM of the whole window) must
//       show the colour of the screen pixel it maps to, with the pointer drawn
//       in at (X, Y) when given; the bars must be black. With --sharp, the
//       colour the sharp filter mixes there instead. Exit 1 with the first
//       differing pixel otherwise.
//   window_compare same A.png B.png
//       the two indexed PNGs hold the same attributes and palette

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "platform/output/png_file.h"
#include "platform/sdl/letterbox.h"
#include "platform/pointer_sprite.h"
#include "platform/sdl/scaled_frame.h"

namespace {

using namespace brax;

struct Capture {
  int width = 0;
  int height = 0;
  std::vector<unsigned char> rgb;
};

// The next header field of a PPM, skipping white space and comments.
bool readField(std::istream& in, int& value) {
  for (;;) {
    const int c = in.peek();
    if (c == '#') {
      std::string ignored;
      std::getline(in, ignored);
    } else if (c == ' ' || c == '\n' || c == '\r' || c == '\t') {
      in.get();
    } else {
      break;
    }
  }
  return static_cast<bool>(in >> value);
}

bool readPpm(const std::string& path, Capture& capture) {
  std::ifstream in(path, std::ios::binary);
  std::string magic;
  int maxValue = 0;
  if (!(in >> magic) || magic != "P6" || !readField(in, capture.width) || !readField(in, capture.height) ||
      !readField(in, maxValue) || maxValue != 255 || capture.width <= 0 || capture.height <= 0) {
    return false;
  }
  in.get();  // the single white-space byte before the samples
  capture.rgb.resize(static_cast<std::size_t>(capture.width) * capture.height * 3);
  return static_cast<bool>(in.read(reinterpret_cast<char*>(capture.rgb.data()), static_cast<std::streamsize>(capture.rgb.size())));
}

bool hasFlag(const std::vector<std::string>& args, const std::string& flag) {
  for (const std::string& a : args) {
    if (a == flag) return true;
  }
  return false;
}

int centre(const std::vector<std::string>& args) {
  if (args.size() < 5) return 2;
  const ViewRect view = letterbox(std::atoi(args[1].c_str()), std::atoi(args[2].c_str()), hasFlag(args, "--square-pixels"));
  const Point p = screenToOutput(view, std::atoi(args[3].c_str()), std::atoi(args[4].c_str()));
  std::cout << p.x << ' ' << p.y << '\n';
  return 0;
}

int match(const std::vector<std::string>& args) {
  if (args.size() < 3) return 2;
  IndexedImage reference;
  std::string error;
  if (!readIndexedPng(args[1], reference, error) || reference.width != kScreenWidth || reference.height != kScreenHeight) {
    std::cerr << "window_compare: " << args[1] << ": " << (error.empty() ? "not a 640x350 screen" : error) << "\n";
    return 2;
  }
  Capture capture;
  if (!readPpm(args[2], capture)) {
    std::cerr << "window_compare: " << args[2] << ": not a binary PPM\n";
    return 2;
  }
  for (std::size_t i = 3; i + 2 < args.size(); ++i) {
    if (args[i] == "--pointer") overlayPointer(reference.indices, std::atoi(args[i + 1].c_str()), std::atoi(args[i + 2].c_str()));
  }
  const ViewRect view = letterbox(capture.width, capture.height, hasFlag(args, "--square-pixels"));
  // The colour of every view pixel as the window's filter makes it.
  ScaledFrame scaled;
  scaled.scale(reference.indices, view.width, view.height, hasFlag(args, "--sharp") ? ScaleFilter::sharp : ScaleFilter::nearest);
  std::array<std::uint32_t, 16> colours{};
  for (std::size_t a = 0; a < colours.size(); ++a) {
    const Rgb c = reference.palette[a];
    colours[a] = static_cast<std::uint32_t>(c.r) << 16 | static_cast<std::uint32_t>(c.g) << 8 | c.b;
  }
  std::vector<std::uint32_t> shown(static_cast<std::size_t>(view.width) * static_cast<std::size_t>(view.height));
  scaled.colour(colours, shown.data(), view.width * 4);
  long differing = 0;
  for (int py = 0; py < capture.height; ++py) {
    for (int px = 0; px < capture.width; ++px) {
      const bool inside = px >= view.x && px < view.x + view.width && py >= view.y && py < view.y + view.height;
      Rgb expected{0, 0, 0};
      Point s{-1, -1};
      if (inside) {
        s = outputToScreen(view, px, py);
        const std::uint32_t c = shown[static_cast<std::size_t>(py - view.y) * static_cast<std::size_t>(view.width) + static_cast<std::size_t>(px - view.x)];
        expected = {static_cast<std::uint8_t>(c >> 16), static_cast<std::uint8_t>(c >> 8), static_cast<std::uint8_t>(c)};
      }
      const unsigned char* got = &capture.rgb[(static_cast<std::size_t>(py) * capture.width + px) * 3];
      if (got[0] == expected.r && got[1] == expected.g && got[2] == expected.b) continue;
      if (differing++ == 0) {
        std::cerr << "window_compare: first difference at window pixel (" << px << ", " << py << ")";
        if (inside) std::cerr << ", screen pixel (" << s.x << ", " << s.y << ")";
        std::cerr << ": expected " << int(expected.r) << ',' << int(expected.g) << ',' << int(expected.b) << ", got "
                  << int(got[0]) << ',' << int(got[1]) << ',' << int(got[2]) << "\n";
      }
    }
  }
  if (differing != 0) {
    std::cerr << "window_compare: " << differing << " of " << capture.width * capture.height << " window pixels differ (view "
              << view.x << ',' << view.y << ' ' << view.width << 'x' << view.height << ")\n";
    return 1;
  }
  return 0;
}

int same(const std::vector<std::string>& args) {
  if (args.size() < 3) return 2;
  IndexedImage a;
  IndexedImage b;
  std::string error;
  if (!readIndexedPng(args[1], a, error) || !readIndexedPng(args[2], b, error)) {
    std::cerr << "window_compare: " << error << "\n";
    return 2;
  }
  if (a.width != b.width || a.height != b.height || a.indices != b.indices || a.palette != b.palette) {
    std::cerr << "window_compare: " << args[1] << " and " << args[2] << " differ\n";
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (!args.empty() && args[0] == "centre") return centre(args);
  if (!args.empty() && args[0] == "match") return match(args);
  if (!args.empty() && args[0] == "same") return same(args);
  std::cerr << "usage: window_compare centre|match|same ...\n";
  return 2;
}
