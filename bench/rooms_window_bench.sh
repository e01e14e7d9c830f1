#!/usr/bin/env bash
# Figures of live rooms in the window, through a local mosquitto on
# 127.0.0.1, under a virtual X server. Not a test: it measures and prints.
#
#   bench/rooms_window_bench.sh     (BRAX_BENCH_TURNS=30, BRAX_BENCH_DROPS=3)
#
# Two windows in one room (the opener, seat 1, and a joiner, seat 2) play a
# game of BRAX_BENCH_TURNS turns by a simple rule (throw, take every scoring
# die, accept). At the first throw of each turn (the rolling column empty)
# the time from the throw's key in the thrower's window until the dice change
# the column in each window is taken with x_timing (median and worst, for
# the thrower's own window and for the other). Every message of the room is
# read from the broker with mosquitto_sub, for the bytes sent per turn by all
# machines together. The joiner's window is killed in the middle of one of
# its turns BRAX_BENCH_DROPS times, spread over the game, and started again:
# the time until it shows the opener's screen again (its catching up) is
# printed for each. Before the first throw, the CPU each window takes and the
# messages the room sends while the board waits.
set -euo pipefail
cd "$(dirname "$0")/.."

turns_wanted=${BRAX_BENCH_TURNS:-30}
drops_wanted=${BRAX_BENCH_DROPS:-3}
source scripts/packages.sh
source scripts/builds.sh
source bench/x_timing.sh
build=$(brax_build_dir play)

if [ -z "${BRAX_BENCH_INNER:-}" ]; then
  install_missing "${x_timing_packages[@]}" mosquitto mosquitto-clients imagemagick
  brax_build play brax >&2
  build_x_timing "$build"
  BRAX_BENCH_INNER=1 exec tests/window/with_xvfb.sh "$0" "$@"
fi

timing=$(pwd)/$build/bench/x_timing
brax=$(pwd)/$build/brax
source tests/suites/lib.sh
start_work_folder
source tests/window/rooms_lib.sh

median() { sort -n | awk '{ v[NR] = $1 } END { if (NR == 0) print "-"; else if (NR % 2) print v[(NR + 1) / 2]; else printf "%.1f\n", (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
worst() { sort -n | tail -n 1; }

start_room_broker
# Side by side: without a window manager they would open on top of each
# other, and a covered window's pixels cannot be read.
start_room_window ann --room-open --room-broker "$broker"
xdotool windowmove --sync "$ann_window" 0 0
code=$(room_code ann)
start_bob() {
  start_room_window bob --room-join "$code" --room-broker "$broker" --room-seats 2
  xdotool windowmove --sync "$bob_window" 700 0
}
start_bob
# Every message of the room, as the broker hands it on: its topic and its length.
mosquitto_sub -h 127.0.0.1 -p "$port" -t "brax/1/${code//-/}/m/+" -F '%t %l' >"$work/messages.txt" 2>/dev/null &
started_pids+=($!)
if [[ -n ${BRAX_BENCH_TRAFFIC:-} ]]; then
  mosquitto_sub -h 127.0.0.1 -p "$port" -t "brax/1/${code//-/}/m/+" -F '%U %t %p' >"$work/traffic.txt" 2>/dev/null &
  started_pids+=($!)
fi
play_room_setup ann bob
same_room_screens board ann bob >/dev/null
# The board waiting for the first throw: each window's CPU (user + system, all
# threads, clock ticks of 10 ms) and what the room sends meanwhile, over 5 s.
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
idle_from=("$(cpu_ticks "$ann_pid")" "$(cpu_ticks "$bob_pid")" "$(wc -l <"$work/messages.txt")")
sleep 5
idle_to=("$(cpu_ticks "$ann_pid")" "$(cpu_ticks "$bob_pid")" "$(wc -l <"$work/messages.txt")")
hz=$(getconf CLK_TCK)
idle_cpu() { awk -v d=$((idle_to[$1] - idle_from[$1])) -v hz="$hz" 'BEGIN { printf "%.1f", 100 * d / hz / 5 }'; }

# The first die's place in a window of --scale 1 (640x480: the screen's rows
# stretched by 480/350): screen x 55..85, y 60..80.
die_rect=(55 82 30 28)
# Bob's drops, spread over the game: in his turns near these turn numbers.
drop_turns=()
for ((i = 1; i <= drops_wanted; i++)); do drop_turns+=($((turns_wanted * i / (drops_wanted + 1)))); done
own=() other=() rejoins=() turns=0 last= drops=0 missed=0
started_s=$(date +%s.%N)
for _ in $(seq $((turns_wanted * 40))); do
  now=$(room_turn ann)
  if [[ -n $now && $now != "$last" ]]; then
    turns=$((turns + 1))
    ((turns <= turns_wanted)) || break
    last=$now
    if [[ $now == ANN ]]; then thrower=$ann_window watcher=$bob_window; else thrower=$bob_window watcher=$ann_window; fi
    # The thrower's own window may be a trip behind the opener's: its key counts once it shows the turn.
    awaits_input_of "${now,,}" yours
    read -r -d '' mine theirs < <("$timing" across "$thrower" r "$thrower" "${die_rect[@]}" "$watcher" "${die_rect[@]}"; printf '\0') || true
    echo "turn $turns ($now) at $(date +%s.%N): $mine $theirs" >>"$work/throws.txt"
    # A throw whose dice do not show within 10 s is left out, and counted.
    if [[ $mine == miss || $theirs == miss ]]; then missed=$((missed + 1)); else own+=("$mine") other+=("$theirs"); fi
    if [[ $now == BOB ]] && ((drops < drops_wanted)) && ((turns >= drop_turns[drops])); then
      window_stop KILL "$bob_pid"
      back_from=$(date +%s%3N)
      start_bob
      same_room_screens "rejoin-$drops" ann bob >/dev/null
      rejoins+=($(($(date +%s%3N) - back_from)))
      drops=$((drops + 1))
      thrower=$bob_window
    fi
    keys "$thrower" 1 2 3 4 5 6 a
  elif [[ -n $now ]]; then
    target=${now,,}_window
    keys "${!target}" r 1 2 3 4 5 6 a
  fi
  sleep 0.2
done
game_s=$(awk -v a="$started_s" -v b="$(date +%s.%N)" 'BEGIN { printf "%.1f", b - a }')
same_room_screens end ann bob >/dev/null
bytes=$(awk '{ s += $2 } END { print s + 0 }' "$work/messages.txt")
count=$(wc -l <"$work/messages.txt")

echo "rooms in the window ($((turns - 1)) turns, two windows, a local mosquitto):"
echo "  throw asked to dice on the thrower's screen: median $(printf '%s\n' "${own[@]}" | median) ms, worst $(printf '%s\n' "${own[@]}" | worst) ms (${#own[@]} throws; $missed not seen within 10 s)"
echo "  throw asked to dice on the other's screen:   median $(printf '%s\n' "${other[@]}" | median) ms, worst $(printf '%s\n' "${other[@]}" | worst) ms"
echo "  sent through the broker: $count messages, $bytes bytes of payload, $((bytes / (turns - 1))) bytes and $((count / (turns - 1))) messages per turn"
echo "  the joiner dropped and rejoined $drops times: back on the opener's screen after $(printf '%s ' "${rejoins[@]}")ms"
echo "  the board waiting for a throw: $(idle_cpu 0)% of a core at the opener, $(idle_cpu 1)% at the joiner, $(((idle_to[2] - idle_from[2]) / 5)) messages a second"
echo "  the whole game: ${game_s} s"
[[ -n ${BRAX_BENCH_THROWS:-} ]] && cp "$work/throws.txt" "$BRAX_BENCH_THROWS"
[[ -n ${BRAX_BENCH_TRAFFIC:-} ]] && cp "$work/traffic.txt" "$BRAX_BENCH_TRAFFIC"
true
