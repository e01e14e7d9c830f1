#!/usr/bin/env bash
# The window host in a real window under a virtual X server (Xvfb): keys,
# clicks, what the window shows, closing, missing devices.
set -euo pipefail
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$(nproc)" --target window_probe window_compare window_close brax
# The audio driver is left to SDL, so on a machine without sound the tests
# also see the one warning and the silent play.
tests/window/with_xvfb.sh tests/window/window_tests.sh build
# The narrator there: the title follows the turn; --speak without a daemon.
tests/window/with_xvfb.sh tests/window/narrator_window.sh build
