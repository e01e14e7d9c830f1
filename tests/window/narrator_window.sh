#!/usr/bin/env bash
# The narrator in the real window, run under a virtual X server by
# tests/suites/30-window.sh: the window's title follows whose turn it is, and
# --speak without a speech daemon warns once and the game plays on.
#
#   tests/window/narrator_window.sh BUILD_DIR      (needs DISPLAY)
#
# With --seed 7 the dice follow from the number of throws alone (as in
# tests/e2e/window_game.brax): ANN throws 2 2 3 3 4 5, 1 1 3 5 6, 5 5 (hot
# dice) and 2 3 4 4 5 5 and accepts 500; BOB gathers 400 and busts on 3.
set -euo pipefail

build=$(cd "${1:?usage: narrator_window.sh BUILD_DIR}" && pwd)
brax=$build/brax
work=$(mktemp -d)
brax_pid=
cleanup() {
  if [[ -n $brax_pid ]] && kill -0 "$brax_pid" 2>/dev/null; then kill "$brax_pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT
source "$(dirname "${BASH_SOURCE[0]}")/test_helpers.sh"
# Here the first failure ends the test.
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

title_is() { [[ $(xdotool getwindowname "$window" 2>/dev/null) == "$1" ]]; }
expect_title() {
  wait_until title_is "$1" || fail "the title is '$(xdotool getwindowname "$window")', expected '$1'"
}
keys() { xdotool key --delay 30 "$@"; }

# No daemon anywhere: the client library is pointed at a socket that does
# not exist, so that a speech-dispatcher installed on this machine is not
# started either.
(cd "$work" && SPEECHD_ADDRESS="unix_socket:$work/no-speech-daemon.sock" exec "$brax" --seed 7 --speak --mute \
  --scale 1 2>"$work/err.txt") &
brax_pid=$!
wait_until focus_window_of "$brax_pid" '^BRAX' || fail "no visible window titled BRAX with the focus: $(cat "$work/err.txt")"
expect_title "BRAX"

keys k 2 a n n Return b o b Return k k k k
expect_title "BRAX - ANN's turn, 0"
keys r 6 r 1 2 4 r 1 2 r 5 6 a
expect_title "BRAX - BOB's turn, 0"
keys r 1 2 5 r 3 r 1 r
expect_title "BRAX - ANN's turn, 500"

# QUIT, yes, and the key on the closing screen end the program.
keys q y k
for _ in $(seq 100); do kill -0 "$brax_pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$brax_pid" 2>/dev/null && fail "brax did not end"
status=0
wait "$brax_pid" || status=$?
brax_pid=
((status == 0)) || fail "brax ended with $status: $(cat "$work/err.txt")"

warnings=$(grep -c 'no speech' "$work/err.txt" || true)
[[ $warnings == 1 ]] || fail "expected one speech warning, got $warnings: $(cat "$work/err.txt")"
echo "narrator window: the title followed the turn; --speak without a daemon warned once and played on"
