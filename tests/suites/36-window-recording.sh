#!/usr/bin/env bash
# Recordings of the real window: a whole game recorded under Xvfb with
# xdotool and replayed with --script and --replay, and a window killed in the
# middle of a turn whose recording replays to its last screen
# (tests/e2e/window_recording.sh).
set -euo pipefail
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBRAX_TESTS=ON -DBRAX_WERROR=ON >/dev/null
cmake --build build -j "$(nproc)" --target brax
timeout 600 xvfb-run -a -s "-screen 0 1600x1200x24 -nolisten tcp -noreset" tests/e2e/window_recording.sh build
