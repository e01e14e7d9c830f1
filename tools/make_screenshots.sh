#!/usr/bin/env bash
# Remakes docs/screenshots/{title,setup,board,closing}.png: plays a short
# scripted game in the headless host and shows each screen at the 4:3 shape
# players see (640x480, nearest-neighbour). Needs a built brax (default
# build/brax) and ImageMagick's convert.
#   tools/make_screenshots.sh [path/to/brax]
set -euo pipefail
cd "$(dirname "$0")/.."

brax=${1:-build/brax}
out=docs/screenshots
if [ ! -x "$brax" ]; then
  echo "make_screenshots.sh: no brax at $brax; build it first (cmake -S . -B build && cmake --build build)" >&2
  exit 1
fi
brax=$(realpath "$brax")
if ! command -v convert >/dev/null 2>&1; then
  echo "make_screenshots.sh: needs ImageMagick's convert (apt-get install imagemagick)" >&2
  exit 1
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A value v gives the face 1 + floor(v * 5.4): 0.1 -> 1, 0.3 -> 2, 0.5 -> 3,
# 0.65 -> 4, 0.85 -> 5, 0.95 -> 6.
cat > "$work/screens.brax" <<'SCRIPT'
# The title, caught while its colours flash.
wait 1500
shot title.png
key k
# Setup: three players, the last name typed but not yet entered.
type 3
type ann
key Enter
type bob
key Enter
type cy
shot setup.png
key Enter
# Playing order: ANN, BOB, CY.
random 0.85 0.65 0.5
type kkkkk
# ANN accepts three 5s (500), BOB 1, 1 and three 5s (700).
random 0.85 0.85 0.85 0.3 0.5 0.65
type r4a
random 0.1 0.1 0.85 0.85 0.85 0.3
type r124a
# CY keeps three 5s and throws the other three again: 1, 4, 6.
random 0.85 0.85 0.85 0.3 0.5 0.65
type r4
random 0.95 0.1 0.65
key r
shot board.png
# QUIT, yes: the closing screen.
key q
key y
shot closing.png
key k
SCRIPT

(cd "$work" && "$brax" --script screens.brax)
mkdir -p "$out"
for name in title setup board closing; do
  convert "$work/$name.png" -filter point -resize '640x480!' "$out/$name.png"
done
echo "wrote $out/title.png $out/setup.png $out/board.png $out/closing.png"
