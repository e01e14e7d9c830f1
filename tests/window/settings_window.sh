#!/usr/bin/env bash
# The settings file and the real brax window, under a virtual X server (run
# by tests/suites/30-window.sh): a window closed at another size and in full
# screen comes back so, a setting given on the command line is not kept, the
# mute and the note a person writes into the file are kept, --no-config leaves the file
# alone, and two windows at once leave it whole.
#
#   tests/window/settings_window.sh BUILD_DIR      (needs DISPLAY)
# A virtual X server without a window manager does not show full screen, so
# the window's trace lines (BRAX_TRACE_PRESENT) say when it is in it.
set -euo pipefail

build=$(cd "${1:?usage: settings_window.sh BUILD_DIR}" && pwd)
brax=$build/brax
closer=$build/tests/window/window_close
work=$(mktemp -d)
export XDG_CONFIG_HOME=$work/config
file=$XDG_CONFIG_HOME/brax/settings.conf
pids=()
failures=0

cleanup() {
  local p
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT
source "$(dirname "${BASH_SOURCE[0]}")/test_helpers.sh"

# start NAME [OPTIONS]: starts brax in $work/NAME; sets pid and window.
start() {
  local name=$1
  shift
  mkdir -p "$work/$name"
  (cd "$work/$name" && BRAX_TRACE_PRESENT=1 exec "$brax" "$@" >out.txt 2>err.txt) &
  pid=$!
  pids+=("$pid")
  window=
  wait_until find_window || { fail "$name: no window ($(cat "$work/$name/err.txt"))"; return 1; }
  wait_until grep -q '^brax-trace present' "$work/$name/err.txt" || true
}
find_window() {
  window=$(xdotool search --all --pid "$pid" --name '^BRAX$' 2>/dev/null | head -n 1)
  [[ -n $window ]]
}
size_of() { xdotool getwindowgeometry "$1" | sed -n 's/.*Geometry: \([0-9]*x[0-9]*\).*/\1/p'; }
press() {  # press WINDOW KEY
  xdotool windowfocus --sync "$1"
  xdotool key "$2"
}
# close WINDOW PID NAME: closes the window as its close button does; the program must end with 0.
close() {
  "$closer" "$1"
  local tries=100
  while kill -0 "$2" 2>/dev/null && ((tries-- > 0)); do sleep 0.05; done
  local code=0
  wait "$2" || code=$?
  [[ $code == 0 ]] || fail "$3: exit code $code ($(grep -v '^brax-trace' "$work/$3/err.txt"))"
}
setting() { sed -n "s/^$1 = //p" "$file"; }
expect_setting() {  # expect_setting LABEL NAME VALUE
  [[ $(setting "$2") == "$3" ]] || fail "$1: $2 is '$(setting "$2")', expected '$3'"
}
traced() { grep -q "^brax-trace $2 " "$work/$1/err.txt"; }

# ---- Resized and put in full screen, then closed; --mute is for this run only.
if start first --mute; then
  xdotool windowsize --sync "$window" 1000 600
  press "$window" F11
  wait_until grep -qx 'fullscreen = yes' "$file" 2>/dev/null || fail "first: full screen was not written when toggled"
  close "$window" "$pid" first
  expect_setting first size 1000x600
  expect_setting first fullscreen yes
  expect_setting first mute no
fi

# ---- A person mutes it in the file and adds a note of their own; the window
# comes back 1000x600, in full screen, muted (it never opens the sound
# device), and leaves full screen, keeping the note.
sed -i 's/^mute = no$/mute = yes/' "$file"
echo '# muted for the night' >>"$file"
if start second; then
  [[ $(size_of "$window") == 1000x600 ]] || fail "second: the window opened at $(size_of "$window")"
  traced second fullscreen || fail "second: the window did not start in full screen"
  press "$window" F11
  wait_until grep -qx 'fullscreen = no' "$file" || fail "second: leaving full screen was not written"
  traced second windowed || fail "second: F11 did not leave full screen"
  close "$window" "$pid" second
  traced second audio && fail "second: the sound device was opened though the file says mute = yes"
  expect_setting second size 1000x600
  expect_setting second mute yes
  grep -qx '# muted for the night' "$file" || fail "second: the person's note was lost: $(cat "$file")"
fi

# ---- --no-config: the defaults, the sound device tried, and the file untouched.
cp "$file" "$work/before.conf"
if start ignored --no-config; then
  [[ $(size_of "$window") == 1280x960 ]] || fail "ignored: the window opened at $(size_of "$window")"
  xdotool windowsize --sync "$window" 700 400
  press "$window" F11
  wait_until traced ignored fullscreen || fail "ignored: F11 did not go to full screen"
  close "$window" "$pid" ignored
  wait_until traced ignored audio || fail "ignored: the sound device was not tried"
  cmp -s "$file" "$work/before.conf" || fail "ignored: --no-config changed the settings file"
fi

# ---- Two windows at once, each resized and toggling full screen in turn: the
# file is whole afterwards, holds one of their sizes, and nothing is left beside it.
if start left && left_window=$window left_pid=$pid && start right; then
  right_window=$window right_pid=$pid
  xdotool windowsize --sync "$left_window" 800 500
  xdotool windowsize --sync "$right_window" 900 550
  for _ in 1 2 3 4 5; do
    press "$left_window" F11
    press "$right_window" F11
  done
  close "$left_window" "$left_pid" left
  close "$right_window" "$right_pid" right
  lines=$(grep -cE '^(size|fullscreen|pixels|volume|mute) = ' "$file")
  [[ $lines == 5 ]] || fail "two windows: the file has $lines settings: $(cat "$file")"
  [[ $(setting size) =~ ^(800x500|900x550)$ ]] || fail "two windows: size is '$(setting size)'"
  expect_setting "two windows" fullscreen yes
  expect_setting "two windows" mute yes
  entries=$(find "$XDG_CONFIG_HOME/brax" -mindepth 1 | wc -l)
  [[ $entries == 1 ]] || fail "two windows: $entries entries beside the file: $(ls -a "$XDG_CONFIG_HOME/brax")"
fi

((failures == 0)) || exit 1
echo "settings_window: passed"
