#!/usr/bin/env bash
# How large a window's recording grows: the same game played twice in the
# real window under a virtual X server, once by keys and once by the mouse
# as a hand moves it (the pointer glides to every button and die it clicks,
# about 100 reports a second, and wanders while the dice roll), each
# recorded with --record and then replayed by the script host to its end.
# Prints both recordings' lines and bytes, and their ratio.
#
#   bench/recording_size.sh [BUILD_DIR]     (default: build; runs its own Xvfb when DISPLAY is unset)
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
build=$(cd "${1:-$here/../build}" && pwd)
if [[ -z ${DISPLAY:-} ]]; then exec "$here/../tests/window/with_xvfb.sh" "$0" "$build"; fi
brax=$build/brax
[[ -x $brax ]] || { echo "recording_size.sh: no $brax (build it first)" >&2; exit 2; }
work=$(mktemp -d)
pid=
cleanup() {
  [[ -n $pid ]] && kill "$pid" 2>/dev/null || true
  if [[ -n ${BRAX_KEEP:-} ]]; then echo "kept in $work"; else rm -rf "$work"; fi
}
trap cleanup EXIT

# The game of tests/e2e/window_game.brax as actions, each with its key and
# the screen pixel its click goes to ("-": keys only; the title too, which
# looks at the button only between its colour cycles). After each, the time
# the program needs to show its answer (a throw rolls and sounds).
actions=(
  # action       key    click     settle
  "title         k      -         1.5"
  "players       2      -         0.4"
  "first-name    ann    -         0.4"
  "enter         Return -         0.4"
  "second-name   bob    -         0.4"
  "enter         Return -         0.6"
  "throw-ann     k      320,175   1.5"
  "throw-bob     k      320,175   1.5"
  "order         k      320,175   1.0"
  "board         k      320,175   1.0"
  "roll          r      122,28    2.5"
  "pick-6        6      20,267    0.8"
  "roll          r      122,28    2.5"
  "pick-1        1      20,69     0.8"
  "pick-2        2      20,109    0.8"
  "pick-4        4      20,187    0.8"
  "roll          r      122,28    2.5"
  "pick-1        1      20,69     0.8"
  "pick-2        2      20,109    0.8"
  "roll          r      122,28    2.5"
  "pick-5        5      20,227    0.8"
  "pick-6        6      20,267    0.8"
  "accept        a      228,28    2.5"
  "roll          r      122,28    2.5"
  "quit          q      490,308   0.8"
  "no            n      280,297   0.8"
  "quit          q      490,308   0.8"
  "yes           y      150,297   1.5"
  "closing       k      -         1.0"
)

# Window points of the 640x480 window (--scale 1) for a screen pixel.
window_y() { echo $(($1 * 480 / 350)); }
pointer_x=320
pointer_y=240
# glide X Y: the pointer to a window point in 50 reports 10 ms apart, as a hand moves it.
glide() {
  local steps=50 i
  for ((i = 1; i <= steps; i++)); do
    xdotool mousemove --window "$window" $((pointer_x + ($1 - pointer_x) * i / steps)) \
      $((pointer_y + ($2 - pointer_y) * i / steps))
    sleep 0.01
  done
  pointer_x=$1
  pointer_y=$2
}
# wander SECONDS: small circles around where the pointer is, while the program is busy.
wander() {
  local end i=0
  end=$(($(date +%s%N) + $(awk -v s="$1" 'BEGIN { printf "%d", s * 1e9 }')))
  while (($(date +%s%N) < end)); do
    xdotool mousemove --window "$window" $((pointer_x + (i % 8 < 4 ? i % 4 : 4 - i % 4) * 3)) $((pointer_y + (i % 3) * 3))
    i=$((i + 1))
    sleep 0.01
  done
}

# play HOW FILE: one game by "keys" or "mouse", recorded to FILE.
play() {
  local how=$1 file=$2 line name key click settle
  "$brax" --scale 1 --seed 7 --mute --no-config --record "$file" 2>"$work/$how.err" &
  pid=$!
  window=
  for _ in $(seq 100); do
    window=$(xdotool search --onlyvisible --pid "$pid" --name '^BRAX$' 2>/dev/null | head -n 1) && [[ -n $window ]] && break
    sleep 0.1
  done
  [[ -n $window ]] || { echo "recording_size.sh: no window ($(cat "$work/$how.err"))" >&2; exit 1; }
  xdotool windowmove --sync "$window" 0 0
  xdotool windowfocus --sync "$window"
  sleep 0.5
  for line in "${actions[@]}"; do
    read -r name key click settle <<<"$line"
    if [[ $how == mouse && $click != - ]]; then
      glide "${click%,*}" "$(window_y "${click#*,}")"
      # A click as a hand makes it, held for 150 ms.
      xdotool mousedown --window "$window" 1
      sleep 0.15
      xdotool mouseup --window "$window" 1
      wander "$settle"
    elif [[ ${#key} -gt 1 && $key != Return ]]; then
      xdotool type --delay 80 "$key"
      sleep "$settle"
    else
      xdotool key "$key"
      sleep "$settle"
    fi
  done
  local tries=100
  while kill -0 "$pid" 2>/dev/null && ((tries-- > 0)); do sleep 0.1; done
  kill "$pid" 2>/dev/null && echo "recording_size.sh: the $how game did not reach its end" >&2
  wait "$pid" || { echo "recording_size.sh: the $how game did not end with exit 0 ($(cat "$work/$how.err"))" >&2; exit 1; }
  pid=
  (cd "$work" && "$brax" --script "$file" >/dev/null 2>"$work/$how.replay") ||
    { echo "recording_size.sh: the $how recording does not replay: $(cat "$work/$how.replay")" >&2; exit 1; }
}

play keys "$work/keys.brax"
play mouse "$work/mouse.brax"
printf '%-28s %6s %7s %6s\n' "recording" lines bytes moves
for how in keys mouse; do
  printf '%-28s %6s %7s %6s\n' "$how game" "$(wc -l <"$work/$how.brax")" "$(wc -c <"$work/$how.brax")" \
    "$(grep -c ' move ' "$work/$how.brax" || true)"
done
echo "mouse / keys: $(awk -v m="$(wc -c <"$work/mouse.brax")" -v k="$(wc -c <"$work/keys.brax")" 'BEGIN { printf "%.2f", m / k }')"
