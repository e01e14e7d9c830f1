#pragma once
// Whole-screen and region assertions that name the first differing pixel.

#include <gtest/gtest.h>

#include <string>

#include "platform/display.h"

namespace brax::testing {

/// Every pixel of the box (x1, y1)-(x2, y2) has attribute `attribute`.
::testing::AssertionResult regionIs(const Display& display, int x1, int y1, int x2, int y2, int attribute);

/// The screen matches the indexed PNG tests/golden/NAME.png exactly (pixels
/// and palette). On a mismatch, or when the reference is missing, writes
/// NAME-ACTUAL.png beside it and fails naming the first differing pixel.
/// With BRAX_REMAKE_GOLDEN=1 in the environment it rewrites the reference instead.
::testing::AssertionResult matchesGolden(const Display& display, const std::string& name);

}  // namespace brax::testing
