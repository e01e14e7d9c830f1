#!/usr/bin/env bash
# The browser edition: builds it, serves it on 127.0.0.1, and plays it in
# Debian's headless Chromium through playwright-core, comparing the canvas
# with the script host's screenshots.
set -euo pipefail
cd "$(dirname "$0")/../.."

scripts/build-web.sh -DBRAX_WERROR=ON
# The script host the page is compared with (the ordinary build's brax).
native=${BRAX_NATIVE_BUILD:-build}
cmake -S . -B "$native" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBRAX_TESTS=ON -DBRAX_WERROR=ON >/dev/null
cmake --build "$native" -j "$(nproc)" --target brax

if [ ! -d tests/web/node_modules/playwright-core ]; then
  (cd tests/web && npm ci --no-audit --no-fund)
fi

log=$(mktemp)
node tests/web/serve.js web/dist /probe/=build-web/probe >"$log" &
server=$!
trap 'kill "$server" 2>/dev/null || true; rm -f "$log"' EXIT
for _ in $(seq 100); do
  [ -s "$log" ] && break
  sleep 0.05
done
BRAX_WEB_URL=$(head -n1 "$log")
export BRAX_WEB_URL BRAX_BINARY="$PWD/$native/brax"
cd tests/web
node --test png.test.js probe.test.js game.test.js page.test.js screen_point.test.js screen_view.test.js speaker.test.js phone.test.js offline.test.js narrator.test.js recording.test.js
