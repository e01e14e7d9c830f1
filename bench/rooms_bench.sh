#!/usr/bin/env bash
# Builds the browser edition (and the window, for BRAX_ROOM_WINDOW) and
# prints a live room's figures through a local broker: throw to dice on
# every screen, bytes per turn, a game of 30 turns with three rejoins.
#   bench/rooms_bench.sh            two pages
#   bench/rooms_bench.sh --window   two pages and the window under Xvfb
set -euo pipefail
cd "$(dirname "$0")/.."
source tests/suites/lib.sh
scripts/build-web.sh
if [ ! -d tests/web/node_modules/playwright-core ] || [ ! -d tests/web/node_modules/mqtt ]; then
  (cd tests/web && npm ci --no-audit --no-fund)
fi
echo "chromium: $(${BRAX_CHROMIUM:-chromium} --version 2>/dev/null | tail -n1)"
echo "mosquitto: $(/usr/sbin/mosquitto -h 2>/dev/null | head -n1)"
if [ "${1:-}" = --window ]; then
  brax_build play brax
  export BRAX_ROOM_WINDOW="$PWD/$(brax_build_dir play)/brax"
  with_xvfb node bench/rooms_bench.js
else
  node bench/rooms_bench.js
fi
