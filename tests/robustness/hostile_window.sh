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
work=$(mktemp -d)
pids=()
failures=0

cleanup() {
  for pid in "${pids[@]}"; do kill -9 "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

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
# BRAX_ENV holds environment settings) and waits for its window.
start_brax() {
  local name=$1
  shift
  dir=$work/$name
  mkdir -p "$dir"
  # Each window keeps its settings in its own folder, so every case starts from
  # the defaults (the rough handling's sizes and full screen are kept there),
  # and never in the settings of whoever runs the tests.
  (cd "$dir" && exec env ${BRAX_ENV:-} XDG_CONFIG_HOME="$dir/config" "$brax" "$@" >out.txt 2>err.txt) &
  pid=$!
  pids+=("$pid")
  window=
  local tries=100
  until window=$(xdotool search --pid "$pid" --name '^BRAX$' 2>/dev/null | head -n 1) && [[ -n $window ]]; do
    tries=$((tries - 1))
    if ((tries == 0)) || ! kill -0 "$pid" 2>/dev/null; then
      fail "$name: no window ($(cat "$dir/err.txt"))"
      return 1
    fi
    sleep 0.1
  done
  xdotool windowfocus --sync "$window" 2>/dev/null || true
}

keys() { xdotool key --delay 30 "$@"; }

# The title looks at the keyboard only between its colour cycles (about half
# a second each), so the keys after the first wait until it has gone on:
# typed at once, they would overflow the 15-key buffer.
keys_to_board() {
  keys "${to_board_keys[0]}"
  sleep 0.7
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
  pids+=("$clock_pid")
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
  local limit=$((started + deadline_s * 1000))
  while kill -0 "$pid" 2>/dev/null && (($(date +%s%3N) < limit)); do sleep 0.02; done
  if kill -0 "$pid" 2>/dev/null; then
    fail "$label: still running ${deadline_s} s later"
    kill -9 "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    return
  fi
  local code=0
  wait "$pid" || code=$?
  echo "  $label: ended in $(($(date +%s%3N) - started)) ms with exit code $code"
  [[ $code == "$expected" ]] || fail "$label: exit code $code, expected $expected ($(cat "$dir/err.txt"))"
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

# F12 in the window must give exactly the reference: the program is where
# the test believes it to be.
expect_screen() {
  local label=$1 reference=$2
  rm -f "$dir"/brax-*.png
  xdotool key F12
  local shot= tries=50
  until shot=$(ls "$dir"/brax-*.png 2>/dev/null | head -n 1) && [[ -n $shot ]]; do
    tries=$((tries - 1))
    ((tries > 0)) || { fail "$label: F12 wrote no screenshot"; return; }
    sleep 0.1
  done
  sleep 0.1
  "$compare" same "$reference" "$shot" || fail "$label: the window is not showing what the test expects"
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

echo "closing on the title after rough handling"
if start_brax title --seed "$seed"; then
  rough_handling
  close_and_expect_end title
fi

echo "closing in the QUIT dialog after rough handling"
reference_shot "$to_board_script"$'\nkey q' "$seed" "$work/dialog.png"
if start_brax dialog --seed "$seed"; then
  keys_to_board q
  sleep 0.5
  rough_handling
  expect_screen dialog "$work/dialog.png"
  close_and_expect_end dialog
fi

echo "closing while a throw's tones sound"
if tones=$(tone_seed); then
  if start_brax tones --seed "$tones"; then
    keys_to_board
    sleep 0.5
    keys r
    sleep 0.3  # the tones of a bust last 2.2 s, those of a straight 1.3 s
    close_and_expect_end "tones (seed $tones)"
  fi
else
  fail "no seed up to 400 throws a bust or a straight first"
fi

echo "the game still answers after rough handling on the board"
if start_brax answers --seed "$seed"; then
  keys_to_board
  sleep 0.5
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
  lines=$(grep -c . "$dir/err.txt" || true)
  [[ $lines == 1 ]] && grep -q '^brax: the window was lost (X error: ' "$dir/err.txt" ||
    fail "destroyed: expected one line saying the window was lost, got: $(cat "$dir/err.txt")"
fi

echo "without a sound device"
if BRAX_ENV="SDL_AUDIODRIVER=none-such" start_brax no-audio --seed "$seed"; then
  keys_to_board r r 1 a
  started=$(date +%s%3N)
  keys q y x
  expect_end "no sound: a game and its end" 0 "$started"
  lines=$(grep -c . "$dir/err.txt" || true)
  [[ $lines == 1 ]] && grep -q '^brax: no sound' "$dir/err.txt" ||
    fail "no sound: expected one warning line, got: $(cat "$dir/err.txt")"
fi

if ((failures > 0)); then
  echo "hostile window: $failures failed" >&2
  exit 1
fi
echo "hostile window: all passed"
