#!/usr/bin/env bash
# A game played in the real window the way a person plays it, from the title
# to the closing screen, checked against the script host.
#
#   tests/e2e/window_game.sh BUILD_DIR      (needs DISPLAY: an X server such as tests/window/with_xvfb.sh starts)
#
# First the script host plays tests/e2e/window_game.brax with --seed 7 and
# takes its shots and state dumps. Then brax opens its window (--scale 1, so
# 640x480), which is resized to 900x700, a size it was not made for: the 4:3
# picture then stands 900x675 in the middle with black bars above and below.
# Every line of the same script is replayed there with xdotool: keys and typed
# names, clicks at the window point that shows the script's screen pixel. At
# each `shot` the whole window is captured and must show the script host's
# shot exactly (the bars black, the pointer's cell left out); the title, whose
# palette flashes, only up to its flashing colour. The dice agree because they
# follow from the seed and the number of throws alone. brax must end with exit
# code 0 after the key on the closing screen.
#
# For the recording tests (tests/e2e/window_recording.sh): BRAX_WINDOW_ARGS
# adds arguments to the window's command line (--record FILE); with
# BRAX_KILL_AFTER=NAME the run stops once the window has shown shot NAME:
# F12 saves the window's screen to BRAX_KILL_SCREEN, then SIGKILL ends brax.
set -euo pipefail

build=$(cd "${1:?usage: window_game.sh BUILD_DIR}" && pwd)
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
brax=$build/brax
script=$here/window_game.brax
check=$here/window_game_check.py
seed=7
width=900
height=700
# Generous guards against a hang, not measures of speed.
settle=0.3
match_deadline_tries=50  # times 0.2 s
exit_deadline_s=20

[[ -n ${DISPLAY:-} ]] || { echo "window_game.sh: needs DISPLAY (run it under tests/window/with_xvfb.sh)" >&2; exit 2; }
[[ -x $brax ]] || { echo "window_game.sh: no $brax" >&2; exit 2; }

source "$here/../suites/lib.sh"
start_work_folder
keep_work_on_failure=1
# The windows keep their settings in a folder of the test's own, never in the
# settings of whoever runs the tests.
export XDG_CONFIG_HOME=$work/config

# ---- The script host's run ----
mkdir -p "$work/model" "$work/window"
(cd "$work/model" && timeout 60 "$brax" --script "$script" --seed "$seed" >run.log 2>&1) ||
  die "the script host's run failed: $(cat "$work/model/run.log")"
python3 "$check" twin "$work/model" || die "the script host's run"

# ---- The window ----
read -r -a window_args <<<"${BRAX_WINDOW_ARGS:-}"
window_start "$work/window" "$brax" --seed "$seed" --scale 1 --filter nearest --mute "${window_args[@]}" || exit 1

geometry() { xdotool getwindowgeometry "$window" | sed -n 's/.*Geometry: \([0-9]*\)x\([0-9]*\).*/\1 \2/p'; }
[[ $(geometry) == "640 480" ]] || die "--scale 1 opened a window of $(geometry), not 640 480"
xdotool windowsize --sync "$window" "$width" "$height"
xdotool windowfocus --sync "$window"
sleep "$settle"
[[ $(geometry) == "$width $height" ]] || die "the window is $(geometry) after resizing, not $width $height"

# The window point at the centre of screen pixel (sx, sy), worked out from the
# 4:3 picture scaled to fit and centred, as a person aiming at it would.
window_point() {
  python3 - "$width" "$height" "$1" "$2" <<'EOF'
import sys
from fractions import Fraction
w, h, sx, sy = map(int, sys.argv[1:])
if w * 480 > h * 640:
    vw, vh = round(Fraction(h * 640, 480)), h
else:
    vw, vh = w, round(Fraction(w * 480, 640))
x0, y0 = (w - vw) // 2, (h - vh) // 2
print(x0 + int(Fraction((2 * sx + 1) * vw, 2 * 640)), y0 + int(Fraction((2 * sy + 1) * vh, 2 * 350)))
EOF
}

# A key as a script names it, as an X key symbol.
keysym() {
  case ${1,,} in
    enter) echo Return ;;
    esc) echo Escape ;;
    backspace) echo BackSpace ;;
    space) echo space ;;
    *) echo "$1" ;;
  esac
}

# F12 is the host's own key, taken at the program's next poll: once its
# screenshot is written, the program has polled since everything sent before.
# The screenshot itself is not kept.
shots_written() { grep -c '^brax: screenshot written to ' "$work/window/err.txt" || true; }
polled_on() {
  local before
  before=$(shots_written)
  xdotool key F12
  for _ in $(seq 200); do
    (($(shots_written) > before)) && break
    still_running
    sleep 0.05
  done
  (($(shots_written) > before)) || die "line $number: F12 wrote no screenshot within 10 s: $(cat "$work/window/err.txt")"
  rm -f "$work"/window/brax-*.png
}

still_running() { kill -0 "$window_pid" 2>/dev/null || die "brax ended early (line $number: $line): $(cat "$work/window/err.txt")"; }

# Captures the window until it shows the shot, for a while: the program may
# still be drawing when the capture is taken.
expect_shot() {
  local name=${1%.png} flags=()
  [[ $name == title ]] && flags=(--flashing)
  local tries=$match_deadline_tries
  while :; do
    still_running
    if xwd -id "$window" -silent | convert xwd:- "$work/window/$name.ppm" 2>/dev/null &&
      python3 "$check" match "$work/model/$name.png" "$work/model/$name.json" "$work/window/$name.ppm" \
        "$width" "$height" "${flags[@]}" 2>"$work/window/$name.txt"; then
      echo "  $name: the window shows the script host's screen"
      return 0
    fi
    tries=$((tries - 1))
    ((tries > 0)) || break
    sleep 0.2
  done
  convert "$work/window/$name.ppm" "$work/window/$name-ACTUAL.png" 2>/dev/null || true
  die "$name (line $number): $(cat "$work/window/$name.txt")"
}

number=0
while IFS= read -r line || [[ -n $line ]]; do
  number=$((number + 1))
  [[ -z ${line// /} || $line == \#* ]] && continue
  read -r command rest <<<"$line"
  still_running
  case $command in
    key)
      xdotool key "$(keysym "$rest")"
      ;;
    type)
      xdotool type --delay 50 "$rest"
      ;;
    move)
      read -r sx sy <<<"$rest"
      read -r x y < <(window_point "$sx" "$sy")
      xdotool mousemove --window "$window" "$x" "$y"
      ;;
    click)
      read -r sx sy <<<"$rest"
      read -r x y < <(window_point "$sx" "$sy")
      xdotool mousemove --window "$window" "$x" "$y"
      sleep 0.05
      # Held a moment, as a finger does, so that a poll loop busy drawing sees it.
      xdotool mousedown 1
      sleep 0.1
      xdotool mouseup 1
      # The driver gives the pointer's place when the program reads it, and a
      # key read in the same pass as a click is dropped, so what comes next
      # waits until the program has polled on since the release.
      polled_on
      polled_on
      ;;
    shot)
      expect_shot "$rest"
      if [[ ${rest%.png} == "${BRAX_KILL_AFTER:-}" ]]; then
        xdotool key F12
        for _ in $(seq 50); do
          compgen -G "$work/window/brax-*.png" >/dev/null && break
          sleep 0.1
        done
        sleep 0.2
        window_stop KILL
        cp "$work"/window/brax-*.png "${BRAX_KILL_SCREEN:?BRAX_KILL_AFTER needs BRAX_KILL_SCREEN}" ||
          die "F12 saved no screenshot: $(cat "$work/window/err.txt")"
        echo "window game: killed after $rest"
        exit 0
      fi
      continue
      ;;
    state) continue ;;
    *) die "line $number: the replay does not know '$command'" ;;
  esac
  sleep "$settle"
done <"$script"

# The key on the closing screen ends the program.
window_end_within "$exit_deadline_s" || die "brax did not end within ${exit_deadline_s} s of the key on the closing screen"
[[ $window_status == 0 ]] || die "brax ended with exit code $window_status, expected 0: $(cat "$work/window/err.txt")"
echo "window game: all passed"
