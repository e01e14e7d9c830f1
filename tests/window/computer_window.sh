#!/usr/bin/env bash
# A person against a computer level in the real window, under a virtual X
# server, from the title to the closing screen: the person (player 1) types
# the count and her name and then plays by a simple rule (throw, take every
# scoring die, accept when she may) with keys through xdotool; the computer
# (player 2) enters its name, throws for the order and plays its turns at
# pace 0. Keys typed in the computer's moments are kept out of them, which
# lets the person type on blindly. The game is recorded, and the recording
# must replay headless without the computer.
#
#   tests/window/computer_window.sh BUILD_DIR LEVEL     (needs DISPLAY)
set -euo pipefail

build=$(cd "${1:?usage: computer_window.sh BUILD_DIR LEVEL}" && pwd)
level=${2:?usage: computer_window.sh BUILD_DIR LEVEL}
brax=$build/brax
source "$(dirname "${BASH_SOURCE[0]}")/../suites/lib.sh"
start_work_folder
# The perfect level's table is worked out once for every test run of this build.
export XDG_CACHE_HOME=$build/test-cache

window_start --title '^BRAX' "$work/$level" "$brax" --seed 5 --mute --scale 1 --computer "2:$level" \
  --computer-pace 0 --record game.brax || exit 1
title() { xdotool getwindowname "$window" 2>/dev/null || true; }
keys() { xdotool key --window "$window" --delay 20 "$@" 2>/dev/null || true; }
in_turn() { [[ $(title) == "BRAX - "*"'s turn, "* ]]; }

keys k 2 a n n Return
# Her throw for the order and the two pauses to go on: a key given while the
# computer types its name or throws is kept out, so it is given until a turn shows.
for _ in $(seq 200); do
  in_turn && break
  keys k
  sleep 0.2
done
in_turn || die "$level: no turn began (title '$(title)'; $(window_said))"

# Her turns, until the game is over ("Play again?" leaves the title plain for a while).
plain=0
for _ in $(seq 3000); do
  if in_turn; then plain=0; else plain=$((plain + 1)); fi
  ((plain < 10)) || break
  kill -0 "$window_pid" 2>/dev/null || die "$level: the program ended during the game ($(window_said))"
  if [[ $(title) == "BRAX - ANN's turn, "* ]]; then keys r 1 2 3 4 5 6 a; else sleep 0.1; fi
done
((plain >= 10)) || die "$level: the game did not end (title '$(title)')"

keys n k
window_end_within 20 || die "$level: brax did not end after the game"
((window_status == 0)) || die "$level: brax ended with $window_status: $(window_said)"
grep -q 'key C' "$window_dir/game.brax" || die "$level: the recording holds none of the computer's keys"
"$brax" --script "$window_dir/game.brax" >"$work/replay.txt" 2>&1 || die "$level: its recording did not replay: $(cat "$work/replay.txt")"
echo "computer window ($level): a whole game against it in the window; its recording replays without it"
