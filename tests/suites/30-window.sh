#!/usr/bin/env bash
# The window host in a real window under a virtual X server (Xvfb): keys,
# clicks, what the window shows, closing, missing devices, the narrator's
# title; then the same with the window host built with AddressSanitizer and
# UndefinedBehaviorSanitizer (build-sanitize, as the sanitizer suite builds it).
set -euo pipefail
targets=(window_probe window_compare window_close brax)
window_tests() {
  local build=$1
  # The audio driver is left to SDL, so on a machine without sound the tests
  # also see the one warning and the silent play.
  tests/window/with_xvfb.sh tests/window/window_tests.sh "$build"
  # The narrator there: the title follows the turn; --speak without a daemon.
  tests/window/with_xvfb.sh tests/window/narrator_window.sh "$build"
  # The settings file: size, full screen and mute kept, --no-config, two windows.
  tests/window/with_xvfb.sh tests/window/settings_window.sh "$build"
}
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBRAX_TESTS=ON -DBRAX_WERROR=ON >/dev/null
cmake --build build -j "$(nproc)" --target "${targets[@]}"
window_tests build

echo "--- the window tests under the sanitizers (build-sanitize)"
cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=Debug -DBRAX_SANITIZE=ON -DBRAX_TESTS=ON -DBRAX_WERROR=ON >/dev/null
cmake --build build-sanitize -j "$(nproc)" --target "${targets[@]}"
source tests/window/sanitizer_options.sh
window_tests build-sanitize
