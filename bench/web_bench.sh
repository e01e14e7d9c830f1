#!/usr/bin/env bash
# Builds the browser edition and prints its figures: size, first frame, idle CPU.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build-web.sh
if [ ! -d tests/web/node_modules/playwright-core ]; then
  (cd tests/web && npm ci --no-audit --no-fund)
fi
echo "chromium: $(${BRAX_CHROMIUM:-chromium} --version 2>/dev/null | tail -n1)"
node bench/web_bench.js
