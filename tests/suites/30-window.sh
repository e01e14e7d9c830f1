#!/usr/bin/env bash
# The window host in a real window under a virtual X server (Xvfb): keys,
# clicks, what the window shows, closing, missing devices.
set -euo pipefail
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$(nproc)" --target window_probe window_compare window_close
# A screen larger than the largest window the tests open; the audio driver
# left to SDL, so the tests see what a machine without sound does.
xvfb-run -a -s "-screen 0 1920x1200x24 -nolisten tcp" tests/window/window_tests.sh build
