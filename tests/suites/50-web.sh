#!/usr/bin/env bash
# The browser edition: builds it, serves it on 127.0.0.1, and plays it in
# Debian's headless Chromium through playwright-core, comparing the canvas
# with the script host's screenshots. The page's modules as written are
# served at /source/ too, for the tests that use one of them on its own.
set -euo pipefail
cd "$(dirname "$0")/../.."
source tests/suites/lib.sh

# The script host the page is compared with is the ordinary build's brax, and
# its icon tool draws the page's icons.
brax_build ordinary brax
native=$(brax_build_dir ordinary)
BRAX_NATIVE_KIND=ordinary scripts/build-web.sh

if [ ! -d tests/web/node_modules/playwright-core ] || [ ! -d tests/web/node_modules/mqtt ]; then
  (cd tests/web && npm ci --no-audit --no-fund)
fi

log=$(mktemp)
node tests/web/serve.js web/dist /probe/=build-web/probe /source/=web >"$log" &
server=$!
trap 'kill "$server" 2>/dev/null || true; rm -f "$log"' EXIT
for _ in $(seq 100); do
  [ -s "$log" ] && break
  sleep 0.05
done
BRAX_WEB_URL=$(head -n1 "$log")
export BRAX_WEB_URL BRAX_BINARY="$PWD/$native/brax"
cd tests/web
node --test -- *.test.js
