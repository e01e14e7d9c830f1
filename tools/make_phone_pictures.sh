#!/usr/bin/env bash
# Remakes the README's pictures of the page on a phone, docs/screenshots/
# phone-portrait.png and phone-landscape.png: the phone test plays its game
# in headless Chromium (412x915 and 915x412, touch) and takes each picture
# at the first throw.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/builds.sh
scripts/build-web.sh
# The script host the test compares with, from the build the page's icons came from.
brax_build play brax
native=$(brax_build_dir play)
if [ ! -d tests/web/node_modules/playwright-core ]; then
  (cd tests/web && npm ci --no-audit --no-fund)
fi
export BRAX_PHONE_PICTURES="$PWD/docs/screenshots" BRAX_BINARY="$PWD/$native/brax"
node --test --test-name-pattern='whole game' tests/web/phone.test.js
ls -l docs/screenshots/phone-*.png
