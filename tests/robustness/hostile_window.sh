#!/usr/bin/env bash
# The real brax window treated roughly, run under a virtual X server by
# tests/suites/40-robustness.sh: many resizes in a row, full screen toggled
# back and forth, focus lost and regained, the window hidden and shown, and
# the window closed on the title, in a dialog and while a throw's tones
# sound, and destroyed by another client (exit code 1 and one line). Nothing
# may hang or crash: closing ends the program within the
# deadline, and after the rough handling the game still answers its keys.
# Without a sound device the whole game plays after one warning line.
#
#   tests/robustness/hostile_window.sh BUILD_DIR      (needs DISPLAY)
set -euo pipefail

build=$(cd "${1:?usage: hostile_window.sh BUILD_DIR}" && pwd)
brax=$build/brax
closer=$build/tests/window/window_close
compare=$build/tests/window/window_compare
# Closing must end the program well within this many seconds; a hang fails.
# BRAX_END_DEADLINE_S gives a build under the sanitizers, several times
# slower, a longer guard.
deadline_s=${BRAX_END_DEADLINE_S:-5}
source "$(dirname "${BASH_SOURCE[0]}")/../suites/lib.sh"
start_work_folder

# The keys from the title to the board: any key, two players A and B, a key
# for each playing-order throw, and the two "press any key" screens.
to_board_keys=(x 2 a Return b Return x x x x)
to_board_script='key x
key 2
key a
key Enter
key b
key Enter
key x
key x
key x
key x'

# Starts brax (the first argument names the run, the rest are brax options;
# BRAX_ENV holds environment settings) and waits for its window; sets dir,
# pid and window.
start_brax() {
  local name=$1
  shift
  # Each window keeps its settings in its own folder, so every case starts from
  # the defaults (the rough handling's sizes and full screen are kept there),
  # and never in the settings of whoever runs the tests.
  # shellcheck disable=SC2086 # BRAX_ENV is a list of settings
  window_start "$work/$name" env ${BRAX_ENV:-} XDG_CONFIG_HOME="$work/$name/config" "$brax" "$@" || return 1
  dir=$window_dir
}

keys() { xdotool key --delay 30 "$@"; }

# The title looks at the keyboard only between its colour cycles (about half
# a second each, several times that in a slow build), so the keys after the
# first wait until it has gone on to the next screen: typed at once, they
# would overflow the 15-key buffer.
keys_to_board() {
  keys "${to_board_keys[0]}"
  wait_for_screen "${dir##*/}: the screen after the title" "$work/after-title.png"
  keys "${to_board_keys[@]:1}" "$@"
}

# Many resizes in a row, full screen on and off, focus to another window and
# back, the window hidden and shown again.
rough_handling() {
  local i
  for i in $(seq 1 40); do
    xdotool windowsize "$window" $((200 + i * 37 % 1400)) $((120 + i * 53 % 900)) 2>/dev/null || true
  done
  for i in 1 2 3 4 5 6; do xdotool key F11; done
  xclock -geometry 100x100+0+0 &
  local clock_pid=$!
  started_pids+=("$clock_pid")
  local clock=
  for i in $(seq 1 50); do
    clock=$(xdotool search --pid "$clock_pid" 2>/dev/null | head -n 1) && [[ -n $clock ]] && break
    sleep 0.1
  done
  for i in 1 2 3; do
    [[ -n $clock ]] && xdotool windowfocus "$clock" 2>/dev/null || true
    sleep 0.05
    xdotool windowfocus "$window" 2>/dev/null || true
  done
  kill "$clock_pid" 2>/dev/null || true
  xdotool windowunmap "$window" 2>/dev/null || true
  sleep 0.2
  xdotool windowmap "$window" 2>/dev/null || true
  xdotool windowsize --sync "$window" 900 700 2>/dev/null || true
  xdotool windowfocus --sync "$window" 2>/dev/null || true
}

# Waits for the program to end by itself within the deadline and checks its
# exit code; a program still running then is a hang and is killed.
expect_end() {
  local label=$1 expected=$2 started=$3
  window_end_within "$deadline_s" || { fail "$label: still running ${deadline_s} s later"; return; }
  echo "  $label: ended in $(($(date +%s%3N) - started)) ms with exit code $window_status"
  [[ $window_status == "$expected" ]] || fail "$label: exit code $window_status, expected $expected ($(cat "$dir/err.txt"))"
}

close_and_expect_end() {
  local label=$1
  local started
  started=$(date +%s%3N)
  "$closer" "$window"
  expect_end "$label" 0 "$started"
}

# The screen the script host shows after `script`, for comparing with F12.
reference_shot() {
  local script=$1 seed=$2 out=$3
  printf '%s\nshot %s\n' "$script" "$out" >"$work/reference.script"
  "$brax" --script "$work/reference.script" --seed "$seed" >/dev/null
}

# F12 in the window gives exactly the reference: the program is where the
# test believes it to be. Screenshots are taken until one does, for up to
# screen_wait_s (a guard for a slow build still working through the keys).
screen_wait_s=30
# What brax said on stderr, but for the lines of the screenshots the test took.
said() { grep -v '^brax: screenshot written to ' "$1" || true; }
shows_screen() {
  local reference=$1
  rm -f "$dir"/brax-*.png
  xdotool key F12
  local shot= tries=50
  until shot=$(ls "$dir"/brax-*.png 2>/dev/null | head -n 1) && [[ -n $shot ]]; do
    tries=$((tries - 1))
    ((tries > 0)) || return 1
    sleep 0.1
  done
  sleep 0.1
  "$compare" same "$reference" "$shot" 2>"$dir/compare.txt"
}
wait_for_screen() {
  local label=$1 reference=$2
  local until_ms=$(($(date +%s%3N) + screen_wait_s * 1000))
  until shows_screen "$reference"; do
    if (($(date +%s%3N) >= until_ms)); then
      fail "$label: the window did not come to the screen the test expects within ${screen_wait_s} s ($(cat "$dir/compare.txt" 2>/dev/null))"
      return 1
    fi
    sleep 0.2
  done
}

# A seed whose first throw on the board is a bust or a straight, so that
# tones sound after R: found with the script host.
tone_seed() {
  local seed
  for seed in $(seq 1 400); do
    printf '%s\nkey r\nwait 50\nstate %s/tones.json\n' "$to_board_script" "$work" >"$work/tones.script"
    "$brax" --script "$work/tones.script" --seed "$seed" >/dev/null
    if python3 -c 'import json,sys; sys.exit(0 if json.load(open(sys.argv[1]))["tones"] else 1)' \
      "$work/tones.json"; then
      echo "$seed"
      return 0
    fi
  done
  return 1
}

seed=7
reference_shot 'key x' "$seed" "$work/after-title.png"

echo "closing on the title after rough handling"
if start_brax title --seed "$seed"; then
  rough_handling
  close_and_expect_end title
fi

echo "closing in the QUIT dialog after rough handling"
reference_shot "$to_board_script"$'\nkey q' "$seed" "$work/dialog.png"
if start_brax dialog --seed "$seed"; then
  keys_to_board q
  wait_for_screen "dialog before the rough handling" "$work/dialog.png"
  rough_handling
  wait_for_screen dialog "$work/dialog.png"
  close_and_expect_end dialog
fi

echo "closing while a throw's tones sound"
if tones=$(tone_seed); then
  reference_shot "$to_board_script" "$tones" "$work/tones-board.png"
  if start_brax tones --seed "$tones"; then
    keys_to_board
    wait_for_screen "tones: the board" "$work/tones-board.png"
    keys r
    sleep 0.3  # the tones of a bust last 2.2 s, those of a straight 1.3 s
    close_and_expect_end "tones (seed $tones)"
  fi
else
  fail "no seed up to 400 throws a bust or a straight first"
fi

echo "the game still answers after rough handling on the board"
reference_shot "$to_board_script" "$seed" "$work/board.png"
if start_brax answers --seed "$seed"; then
  keys_to_board
  wait_for_screen "answers: the board" "$work/board.png"
  rough_handling
  started=$(date +%s%3N)
  keys q y x
  expect_end "answers: Q, Y and a key" 0 "$started"
fi

echo "the window destroyed by another client"
if start_brax destroyed --seed "$seed" --mute; then
  keys_to_board
  started=$(date +%s%3N)
  "$closer" --destroy "$window"
  expect_end "destroyed on the board" 1 "$started"
  lines=$(said "$dir/err.txt" | grep -c . || true)
  [[ $lines == 1 ]] && grep -q '^brax: the window was lost (X error: ' "$dir/err.txt" ||
    fail "destroyed: expected one line saying the window was lost, got: $(cat "$dir/err.txt")"
fi

echo "without a sound device"
reference_shot "$to_board_script"$'\nkey r\nkey r\nkey 1\nkey a' "$seed" "$work/no-audio.png"
if BRAX_ENV="SDL_AUDIODRIVER=none-such" start_brax no-audio --seed "$seed"; then
  keys_to_board r r 1 a
  # The end is timed from the last keys, once the game has taken the others.
  wait_for_screen "no sound: the board after the throws" "$work/no-audio.png"
  started=$(date +%s%3N)
  keys q y x
  expect_end "no sound: a game and its end" 0 "$started"
  lines=$(said "$dir/err.txt" | grep -c . || true)
  [[ $lines == 1 ]] && grep -q '^brax: no sound' "$dir/err.txt" ||
    fail "no sound: expected one warning line, got: $(cat "$dir/err.txt")"
fi

finish "hostile window"
