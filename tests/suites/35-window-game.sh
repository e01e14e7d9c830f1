#!/usr/bin/env bash
# A whole game played in the real window under a virtual X server (Xvfb) with
# xdotool, as a person plays it, checked screen by screen against the script
# host (tests/e2e/window_game.sh); once as built for release and once under
# AddressSanitizer and UndefinedBehaviorSanitizer (build-sanitize).
set -euo pipefail
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBRAX_TESTS=ON -DBRAX_WERROR=ON >/dev/null
cmake --build build -j "$(nproc)" --target brax
cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=Debug -DBRAX_SANITIZE=ON -DBRAX_TESTS=ON -DBRAX_WERROR=ON >/dev/null
cmake --build build-sanitize -j "$(nproc)" --target brax
# A screen larger than the window; the whole run is bounded so that a hang
# fails instead of holding up the run (it takes well under a minute).
timeout 600 xvfb-run -a -s "-screen 0 1600x1200x24 -nolisten tcp -noreset" tests/e2e/window_game.sh build
echo "--- the window game under the sanitizers (build-sanitize)"
source tests/window/sanitizer_options.sh
timeout 600 xvfb-run -a -s "-screen 0 1600x1200x24 -nolisten tcp -noreset" tests/e2e/window_game.sh build-sanitize
