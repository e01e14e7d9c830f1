#!/usr/bin/env bash
# Builds the browser edition into web/dist/ (index.html, brax.js, brax.wasm
# and the page's scripts and style), and the host's probe into
# build-web/probe/ for the browser test. Needs Debian's emscripten package.
set -euo pipefail
cd "$(dirname "$0")/.."

if ! command -v emcmake >/dev/null 2>&1; then
  echo "build-web.sh: emscripten is missing (Debian package: emscripten)" >&2
  exit 1
fi
# Debian's emscripten runs its own tools with the system's node modules.
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}

emcmake cmake -S . -B build-web -DCMAKE_BUILD_TYPE=Release -DBRAX_TESTS=OFF >/dev/null
cmake --build build-web -j "$(nproc)"

rm -rf web/dist
mkdir -p web/dist
cp build-web/site/* web/dist/
echo "build-web.sh: the page is in web/dist/ ($(du -sk web/dist | cut -f1) KB)"
