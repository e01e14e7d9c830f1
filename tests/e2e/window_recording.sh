#!/usr/bin/env bash
# Recordings of games played in the real window, replayed.
#
#   tests/e2e/window_recording.sh BUILD_DIR      (needs DISPLAY: an X server such as tests/window/with_xvfb.sh starts)
#
# 1. The whole game of tests/e2e/window_game.sh is played in the window with
#    --record (that test checks every screen of it against the script host).
#    The recording in --script must run to the same end (exit 0: every check
#    in it held), and cut before the closing screen's key it must end on the
#    closing screen and state the script host's own run of the game shows.
# 2. The same file in --replay, sped up with Space: the window must come to
#    that same screen (its own F12 screenshot, exactly) and stay open on it.
# 3. A window killed with SIGKILL in the middle of a turn: its recording,
#    complete up to the last input, replays in --script to the screen the
#    window's F12 saved just before the kill.
set -euo pipefail

build=$(cd "${1:?usage: window_recording.sh BUILD_DIR}" && pwd)
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
brax=$build/brax
seed=7
replay_deadline_s=60  # at 16 times the pace the game takes a few seconds

[[ -n ${DISPLAY:-} ]] || { echo "window_recording.sh: needs DISPLAY (run it under tests/window/with_xvfb.sh)" >&2; exit 2; }
source "$here/../suites/lib.sh"
start_work_folder

# The script host's own run of the game: the screens and states to reach.
mkdir -p "$work/model"
(cd "$work/model" && timeout 60 "$brax" --script "$here/window_game.brax" --seed "$seed" >run.log 2>&1) ||
  die "the script host's run: $(cat "$work/model/run.log")"

# Whether two state dumps agree on the game and the screen (program time and
# the tones' times differ between a window and a script).
same_state() {
  python3 - "$1" "$2" <<'PY'
import json, sys
a, b = (json.load(open(p)) for p in sys.argv[1:])
keys = ["playerCount", "players", "dice", "turnPhase", "screenMode", "textRows", "palette", "text"]
bad = [k for k in keys if a.get(k) != b.get(k)]
if bad:
    sys.exit("differ in " + ", ".join(bad))
PY
}

# ---- 1. The whole game, recorded ----
echo "1. a whole game recorded in the window"
BRAX_WINDOW_ARGS="--record $work/game.brax" "$here/window_game.sh" "$build"
echo "   recording: $(wc -l <"$work/game.brax") lines, $(wc -c <"$work/game.brax") bytes"
(cd "$work" && timeout 60 "$brax" --script game.brax >script.log 2>&1) ||
  die "the recording does not replay to its end: $(cat "$work/script.log")"
# Everything before the line of the closing screen's key, then the shot.
last_key=$(grep -n '^at [0-9@]* key ' "$work/game.brax" | tail -n 1 | cut -d: -f1)
head -n $((last_key - 1)) "$work/game.brax" >"$work/cut.brax"
printf 'shot closing.png\nstate closing.json\n' >>"$work/cut.brax"
(cd "$work" && timeout 60 "$brax" --script cut.brax >cut.log 2>&1) || die "the cut recording: $(cat "$work/cut.log")"
cmp -s "$work/closing.png" "$work/model/closing.png" || die "the recording's last screen is not the window's"
why=$(same_state "$work/closing.json" "$work/model/closing.json") || die "the recording's last state: $why"
echo "   --script: the same end, the same last screen and state"

# ---- 2. The same recording watched in a window ----
echo "2. the recording in --replay"
window_start --title '^BRAX' "$work/replay" "$brax" --replay "$work/game.brax" --scale 1 --mute ||
  die "--replay opened no window"
# Four presses of Space: 16 times the pace. Other keys must not reach the program.
xdotool key space space space space q Escape
seen=0
for _ in $(seq "$replay_deadline_s"); do
  sleep 1
  kill -0 "$window_pid" 2>/dev/null || die "--replay ended by itself: $(cat "$work/replay/err.txt")"
  rm -f "$work"/replay/brax-*.png
  xdotool key F12
  sleep 0.3
  shot=$(compgen -G "$work/replay/brax-*.png" | head -n 1 || true)
  if [[ -n $shot ]] && cmp -s "$shot" "$work/model/closing.png"; then
    seen=1
    break
  fi
done
((seen)) || die "--replay did not come to the window's last screen within ${replay_deadline_s} s"
sleep 1
kill -0 "$window_pid" 2>/dev/null || die "--replay did not stay open on the last screen"
# Left open at its end it wakes about once a second, as a still window of a
# live game does (it woke 20 times a second): its main thread's sleeps over 3 s.
wakes() { awk '/^voluntary_ctxt_switches/ { print $2 }' "/proc/$window_pid/task/$window_pid/status"; }
before=$(wakes)
sleep 3
(($(wakes) - before < 15)) || die "--replay left open woke $(($(wakes) - before)) times in 3 s"
window_stop TERM || die "--replay did not end within 10 s of SIGTERM"
[[ $window_status == 143 ]] || die "--replay ended with $window_status after SIGTERM, not 143: $(cat "$work/replay/err.txt")"
if grep -v 'screenshot written' "$work/replay/err.txt" | grep -q .; then
  die "--replay said: $(cat "$work/replay/err.txt")"
fi
echo "   --replay: the window ends on the same screen and stays open"

# ---- 3. Killed in the middle of a turn ----
echo "3. a window killed with SIGKILL in the middle of a turn"
BRAX_WINDOW_ARGS="--record $work/killed.brax" BRAX_KILL_AFTER=pick1 BRAX_KILL_SCREEN="$work/killed-window.png" \
  "$here/window_game.sh" "$build"
[[ $(tail -c 1 "$work/killed.brax" | od -An -c | tr -d ' ') == '\n' ]] || die "the recording ends in half a line"
cp "$work/killed.brax" "$work/killed-shot.brax"
echo "shot killed.png" >>"$work/killed-shot.brax"
(cd "$work" && timeout 60 "$brax" --script killed-shot.brax >killed.log 2>&1) ||
  die "the killed window's recording: $(cat "$work/killed.log")"
cmp -s "$work/killed.png" "$work/killed-window.png" || die "the killed window's recording ends on another screen"
echo "   --script: the screen the window showed when it was killed"
echo "window recording: all passed"
