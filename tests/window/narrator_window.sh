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
source "$(dirname "${BASH_SOURCE[0]}")/../suites/lib.sh"
start_work_folder

title_is() { [[ $(xdotool getwindowname "$window" 2>/dev/null) == "$1" ]]; }
expect_title() {
  wait_until title_is "$1" || die "the title is '$(xdotool getwindowname "$window")', expected '$1'"
}
keys() { xdotool key --delay 30 "$@"; }

# No daemon anywhere: the client library is pointed at a socket that does
# not exist, so that a speech-dispatcher installed on this machine is not
# started either.
window_start --title '^BRAX' "$work/narrator" env SPEECHD_ADDRESS="unix_socket:$work/no-speech-daemon.sock" \
  "$brax" --seed 7 --speak --mute --scale 1 || exit 1
expect_title "BRAX"

keys k 2 a n n Return b o b Return k k k k
expect_title "BRAX - ANN's turn, 0"
keys r 6 r 1 2 4 r 1 2 r 5 6 a
expect_title "BRAX - BOB's turn, 0"
keys r 1 2 5 r 3 r 1 r
expect_title "BRAX - ANN's turn, 500"

# QUIT, yes, and the key on the closing screen end the program.
keys q y k
window_end_within 10 || die "brax did not end"
((window_status == 0)) || die "brax ended with $window_status: $(window_said)"

warnings=$(grep -c 'no speech' "$window_dir/err.txt" || true)
[[ $warnings == 1 ]] || die "expected one speech warning, got $warnings: $(window_said)"
# One line: the client library's message ends in a line end of its own.
[[ $(window_said | grep -c .) == 1 && $(window_said) == *"; playing on without it" ]] ||
  die "the speech warning is not one line: [$(window_said)]"
echo "narrator window: the title followed the turn; --speak without a daemon warned once and played on"
