#!/usr/bin/env bash
# Builds the browser edition into web/dist/ (index.html, brax.js, brax.wasm,
# the page's scripts and style, the manifest, its icons and the service
# worker), and the host's probe into build-web/probe/ for the browser test.
# Needs Debian's emscripten package, and the build's packages for the icon
# tool, built natively in the play build (build-play/, no tests), or in the
# build of kind BRAX_NATIVE_KIND (scripts/builds.sh; the browser test's
# suite names its ordinary build, whose icon tool is built already).
# Arguments are further CMake options; BRAX_WERROR=ON in the environment
# makes warnings errors (the suites set it).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/builds.sh

if ! command -v emcmake >/dev/null 2>&1; then
  echo "build-web.sh: emscripten is missing (Debian package: emscripten)" >&2
  exit 1
fi
if ! command -v esbuild >/dev/null 2>&1; then
  echo "build-web.sh: esbuild is missing (Debian package: esbuild); it bundles the page's modules" >&2
  exit 1
fi
# Debian's emscripten runs its own tools with the system's node modules.
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}

# Optimised for size (the kind's options), and -Oz over its -Os: the page is
# downloaded on phones, and the game needs little speed (platform/web/web.cmake
# builds the frame's pixels for speed).
brax_configure web "-DCMAKE_CXX_FLAGS_MINSIZEREL=-Oz -DNDEBUG" "$@"
brax_compile web

# The icons, drawn from the game's logo by the native build's icon tool:
# 192 (Safari's home screen takes it too), and a 512 whose colour fills its
# square, for any use and for masking (one file instead of two, 5 KB less). optipng packs them losslessly to half size.
native_kind=${BRAX_NATIVE_KIND:-play}
brax_build "$native_kind" brax_icons brax_strategy_table
native=$(brax_build_dir "$native_kind")

rm -rf web/dist
mkdir -p web/dist
cp build-web/site/* web/dist/
# The perfect level's table (16-bit chances, about 14 KB gzipped), solved by
# the native build's tool: the page fetches it only when a perfect seat plays.
cp "$native/strategy/two-player.brxw" web/dist/two-player.brxw
"$native/tools/icons/brax_icons" --out 'web/dist/brax-{size}.png' 192
"$native/tools/icons/brax_icons" --maskable --out 'web/dist/brax-maskable-{size}.png' 512
if command -v optipng >/dev/null 2>&1; then
  optipng -quiet -o2 web/dist/brax-*.png
else
  echo "build-web.sh: optipng is missing (Debian package: optipng); the icons stay unpacked" >&2
fi
# zopflipng packs them another tenth smaller, still losslessly.
if command -v zopflipng >/dev/null 2>&1; then
  for icon in web/dist/brax-*.png; do zopflipng -y -m "$icon" "$icon" >/dev/null; done
else
  echo "build-web.sh: zopflipng is missing (Debian package: zopfli); the icons are packed by optipng alone" >&2
fi

# The program once more through binaryen's optimiser, to a fixed point
# (about 1 KB less gzipped than emscripten's single pass).
if command -v wasm-opt >/dev/null 2>&1; then
  wasm-opt -Oz --converge --enable-mutable-globals --enable-sign-ext web/dist/brax.wasm -o web/dist/brax.wasm
fi
# The styles minified (the room panel's, room.css, loaded with the panel).
for style in web/dist/*.css; do
  esbuild "$style" --minify --log-level=warning --outfile="$style" --allow-overwrite
done

# emscripten's glue (brax.js) loses another seventh to terser's compression
# over emscripten's own minifying.
if command -v terser >/dev/null 2>&1; then
  terser web/dist/brax.js --compress --mangle -o web/dist/brax.js
else
  echo "build-web.sh: terser is missing (Debian package: terser); emscripten's glue stays as it made it" >&2
fi
# The page's modules bundled by esbuild from web/ into one minified main.js
# (a third smaller gzipped than the modules one by one, and one file to
# fetch), and each module the page imports only when it is used (import(),
# such as the review's view) into a file of its own beside it, fetched then.
# web/ keeps them as written. The rooms' link to the broker (room_link.js,
# imported when a room connects) bundles npm's MQTT client, which
# web/package.json and its lockfile pin, installed here.
if [ ! -f web/node_modules/mqtt/package.json ]; then
  (cd web && npm ci --no-audit --no-fund)
fi
find web/dist -name '*.js' ! -name 'brax.js' ! -name 'brax-computer.js' ! -name 'sw.js' -delete
esbuild web/main.js --bundle --splitting --format=esm --minify --log-level=warning --outdir=web/dist
# The page without its comments and indentation, the manifest without its spaces.
sed -i -e 's/^[[:space:]]*//' -e '/^<!--.*-->$/d' web/dist/index.html
python3 -c 'import json, sys; json.dump(json.load(open(sys.argv[1])), open(sys.argv[1], "w"), separators=(",", ":"))' \
  web/dist/manifest.webmanifest

# The worker keeps what a first visit loads, under a version that changes
# with any of it: the page, its style, its script, the program, the manifest
# and the icons. The rest is fetched only when it is used (the program with
# the computer, the perfect level's table, the modules imported on demand),
# so the worker does not keep it ahead.
files=$(cd web/dist && ls index.html brax.css main.js brax.js brax.wasm manifest.webmanifest brax-*.png | sort)
version=$(cd web/dist && cat $files | sha256sum | cut -c1-16)
list=$(printf "'%s', " $files | sed "s/'index.html'/'.\/'/")
sed -i -e "s/@VERSION@/$version/" -e "s|@FILES@|${list%, }|" web/dist/sw.js
esbuild web/dist/sw.js --minify --log-level=warning --outfile=web/dist/sw.js --allow-overwrite
echo "build-web.sh: the page is in web/dist/ ($(du -sk web/dist | cut -f1) KB)"
