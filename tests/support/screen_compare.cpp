/*
 * Compares the emulated screen with a single attribute over a box, or with a stored PNG, and
 * returns gtest results whose message says where the two part. The PNG comparison goes from size
 * to palette to pixels and reports only the first kind of difference it meets. Both checks only
 * read the display; the PNG one may write files beside the reference.
 */
#include "support/screen_compare.h"

#include <cstdlib>
#include <sstream>

#include "platform/output/png_file.h"

namespace brax::testing {

::testing::AssertionResult regionIs(const Display& display, int x1, int y1, int x2, int y2, int attribute) {
  // Both corners belong to the box, so x1 == x2 checks one column; a box with its corners reversed
  // holds no pixels and passes.
  for (int y = y1; y <= y2; ++y) {
    for (int x = x1; x <= x2; ++x) {
      if (display.pixel(x, y) != attribute) {
        return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") is attribute "
                                             << display.pixel(x, y) << ", expected " << attribute;
      }
    }
  }
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult matchesGolden(const Display& display, const std::string& name) {
  const std::string base = std::string(BRAX_SOURCE_DIR) + "/tests/golden/" + name;
  const IndexedImage actual = snapshot(display);
  std::string error;
  const char* remake = std::getenv("BRAX_REMAKE_GOLDEN");
  // Only the exact value "1" remakes. This returns before the reference is read, so it also
  // creates one that does not exist yet.
  if (remake != nullptr && std::string(remake) == "1") {
    if (!writeIndexedPng(base + ".png", actual, error)) return ::testing::AssertionFailure() << error;
    return ::testing::AssertionSuccess() << "remade " << base << ".png";
  }
  IndexedImage expected;
  if (!readIndexedPng(base + ".png", expected, error)) {
    writeIndexedPng(base + "-ACTUAL.png", actual, error);
    return ::testing::AssertionFailure() << "no reference " << base << ".png; wrote " << base
                                         << "-ACTUAL.png (look at it, then remake with BRAX_REMAKE_GOLDEN=1)";
  }
  std::ostringstream why;
  // Sizes come first because the pixel loop uses one index for both images.
  if (expected.width != actual.width || expected.height != actual.height) {
    why << "size " << actual.width << "x" << actual.height << ", reference " << expected.width << "x"
        << expected.height;
  } else if (expected.palette != actual.palette) {
    for (int i = 0; i < 16; ++i) {
      if (expected.palette[i] != actual.palette[i]) {
        why << "palette entry " << i << " differs";
        break;
      }
    }
  } else {
    for (std::size_t i = 0; i < actual.indices.size(); ++i) {
      if (actual.indices[i] != expected.indices[i]) {
        // Pixels are stored row by row: at width 640, index 650 is pixel (10, 1).
        why << "first differing pixel (" << i % actual.width << ", " << i / actual.width << "): attribute "
            << int(actual.indices[i]) << ", reference " << int(expected.indices[i]);
        break;
      }
    }
  }
  // An empty reason means that no comparison above found a difference.
  if (why.str().empty()) return ::testing::AssertionSuccess();
  writeIndexedPng(base + "-ACTUAL.png", actual, error);
  return ::testing::AssertionFailure() << name << ": " << why.str() << "; wrote " << base << "-ACTUAL.png";
}

}  // namespace brax::testing
