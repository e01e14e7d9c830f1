#!/usr/bin/env bash
# Builds the browser edition and prints the recording figures: a whole game's
# recording and Share link, and the time a resume takes after a reload.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build-web.sh
if [ ! -d tests/web/node_modules/playwright-core ]; then
  (cd tests/web && npm ci --no-audit --no-fund)
fi
node bench/recording_bench.js
