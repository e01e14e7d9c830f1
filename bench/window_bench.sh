#!/usr/bin/env bash
# Figures of the window host under a virtual X server (Xvfb), beside DOSBox
# idling at its prompt as the reference. Not a test: it measures and prints.
#
#   bench/window_bench.sh            (BRAX_BENCH_IDLE_SECONDS=20, BRAX_BENCH_KEYS=20, BRAX_BENCH_LOAD=0)
#
# BRAX_BENCH_LOAD=N keeps N busy processes (stress-ng's CPU workers) running
# through the whole run, so that every figure is one of a loaded machine
# whatever else runs on it.
#
# For brax: first content (start until the window shows a non-black pixel),
# idle CPU while the player setup screen waits for a key, peak memory (VmHWM),
# and key-to-screen latency (an XTEST key press until the typed name changes
# on the screen), on the default renderer path and with
# SDL_FRAMEBUFFER_ACCELERATION=0 (the plain X11 path) and =1 (the OpenGL
# renderer even without a GPU, which here is Mesa's software one). For DOSBox the same but
# the latency. Then, on the default path: CPU while the title flashes (at
# 1280x960 and full screen, the largest the display allows) and how long each
# colour step of the flashing shows (a pixel watch of the window), idle CPU on
# the board waiting for a throw, and the bust's sound through a real sound
# server, five times: a PulseAudio of the benchmark's own with a null sink,
# recorded from its monitor, gives the gaps in the wave and the samples they
# lose, how far its worst 50 ms stretch is from the falling frequency, and
# its level at the tones' own rate (182 Hz).
set -euo pipefail
cd "$(dirname "$0")/.."

idle_seconds=${BRAX_BENCH_IDLE_SECONDS:-20}
title_seconds=${BRAX_BENCH_TITLE_SECONDS:-10}
key_count=${BRAX_BENCH_KEYS:-20}
load_workers=${BRAX_BENCH_LOAD:-0}
source scripts/packages.sh
source scripts/builds.sh
source bench/x_timing.sh
# The window as a player builds it (./run.sh play).
build=$(brax_build_dir play)

if [ -z "${BRAX_BENCH_INNER:-}" ]; then
  install_missing dosbox "${x_timing_packages[@]}" pulseaudio pulseaudio-utils stress-ng
  brax_build play brax >&2
  build_x_timing "$build"
  c++ -std=c++20 -O2 -o "$build/bench/wav_pitch" bench/wav_pitch.cpp
  # On a virtual X server of its own, with room for the 1280x960 window.
  BRAX_BENCH_INNER=1 exec tests/window/with_xvfb.sh "$0" "$@"
fi

timing=$build/bench/x_timing
brax=$(pwd)/$build/brax
work=$(mktemp -d)
running=
pulse_pid=
load_pid=
cleanup() {
  if [ -n "$running" ]; then kill "$running" 2>/dev/null || true; fi
  if [ -n "$pulse_pid" ]; then kill "$pulse_pid" 2>/dev/null || true; fi
  if [ -n "$load_pid" ]; then kill -INT "$load_pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

# CPU time (user + system, all threads) of a process in clock ticks.
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
peak_mb() { awk '/^VmHWM:/ { printf "%.1f", $2 / 1024 }' "/proc/$1/status"; }
median() { sort -n | awk '{ v[NR] = $1 } END { if (NR == 0) print "-"; else if (NR % 2) print v[(NR + 1) / 2]; else printf "%.1f\n", (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
stop() {  # stop PID [signal]: ends a process this script started and waits until it is gone
  kill "-${2:-INT}" "$1" 2>/dev/null || true
  for _ in $(seq 100); do kill -0 "$1" 2>/dev/null || break; sleep 0.05; done
  kill -KILL "$1" 2>/dev/null || true
  running=
}
idle_cpu() {  # idle_cpu PID [SECONDS]: percent of one core over SECONDS (idle_seconds)
  local before after seconds=${2:-$idle_seconds}
  before=$(cpu_ticks "$1")
  sleep "$seconds"
  after=$(cpu_ticks "$1")
  awk -v d=$((after - before)) -v hz="$(getconf CLK_TCK)" -v s="$seconds" 'BEGIN { printf "%.2f", 100 * d / hz / s }'
}

# Starts a program five times for its first content (median); leaves the
# last one running and sets pid and window.
first_content() {  # first_content LABEL TITLE COMMAND...
  local label=$1 title=$2
  shift 2
  local times=() ms
  for run in 1 2 3 4 5; do
    read -r ms pid window < <("$timing" first-content "$title" "$@" 2>>"$work/$label.err")
    running=$pid
    times+=("$ms")
    if [ "$run" -lt 5 ]; then stop "$pid"; fi
  done
  first_ms=$(printf '%s\n' "${times[@]}" | median)
}

# How long each colour step of the title shows, watched on the window's
# middle row for 5 s: sets title_step_figures (steps, min, median, max).
title_steps() {
  local width height
  read -r width height < <(xdotool getwindowgeometry "$1" | sed -n 's/.*Geometry: \([0-9]*\)x\([0-9]*\).*/\1 \2/p')
  title_step_figures=$("$timing" steps "$1" 0 $((height / 2)) "$width" 1 5 | sort -n |
    awk '{ v[NR] = $1 } END { printf "%d steps: min %s, median %s, max %s ms", NR, v[1], v[int((NR + 1) / 2)], v[NR] }')
}

rows=()
measure_brax() {  # measure_brax LABEL [ENV=VALUE...]
  local label=$1
  shift
  first_content "$label" BRAX env BRAX_TRACE_PRESENT=1 "$@" "$brax"
  local renderer
  renderer=$(sed -n 's/^brax-trace renderer //p' "$work/$label.err" | tail -n 1)
  if [ "$label" = "default path" ]; then
    title_cpu=$(idle_cpu "$pid" "$title_seconds")
    title_steps "$window"
  fi
  # Past the title to the player setup screen, which waits for a key; the
  # sound device rests after three seconds of silence.
  xdotool windowfocus --sync "$window" key space
  sleep 4
  local cpu
  cpu=$(idle_cpu "$pid")
  # The number of players, then a name typed and erased by turns.
  xdotool key 2
  sleep 0.5
  local latencies
  latencies=$("$timing" latency "$window" 0 280 1280 120 "$key_count" a BackSpace)
  local lat_median lat_max misses
  lat_median=$(printf '%s\n' "$latencies" | { grep -v miss || true; } | median)
  lat_max=$(printf '%s\n' "$latencies" | { grep -v miss || true; } | sort -n | tail -n 1)
  misses=$(printf '%s\n' "$latencies" | grep -c miss || true)
  local memory
  memory=$(peak_mb "$pid")
  stop "$pid"
  rows+=("$(printf '%-34s %8s %% %9s ms %8s MB %8s / %s ms (%s missed)' "brax, $label ($renderer)" "$cpu" "$first_ms" "$memory" "$lat_median" "$lat_max" "$misses")")
}

measure_dosbox() {
  local config=$work/dosbox.conf
  # Its own settings, so that a user's DOSBox configuration changes nothing.
  printf '[sdl]\nfullscreen=false\noutput=surface\n[mixer]\nnosound=false\n' >"$config"
  first_content dosbox DOSBox dosbox -conf "$config"
  sleep 2
  local cpu memory
  cpu=$(idle_cpu "$pid")
  dosbox_cpu=$cpu
  memory=$(peak_mb "$pid")
  stop "$pid" TERM
  rows+=("$(printf '%-34s %8s %% %9s ms %8s MB %15s' "DOSBox $(dosbox --version 2>/dev/null | sed -n 's/^DOSBox version \([^,]*\),.*/\1/p'), at its prompt" "$cpu" "$first_ms" "$memory" "-")")
}

# From the title to the board waiting for the first throw: two players, the
# playing order thrown with keys. Seed 32 makes that first throw a bust.
to_board() {  # to_board WINDOW
  xdotool windowfocus --sync "$1" key x
  sleep 1
  local key
  for key in 2 a n n Return b o b Return space space space space; do
    xdotool key "$key"
    sleep 0.6
  done
  sleep 2
}

measure_more() {
  local ms
  read -r ms pid window < <("$timing" first-content BRAX "$brax" --fullscreen 2>>"$work/full.err")
  running=$pid
  sleep 1
  title_full_cpu=$(idle_cpu "$pid" "$title_seconds")
  stop "$pid"

  read -r ms pid window < <("$timing" first-content BRAX "$brax" --seed 32 2>>"$work/board.err")
  running=$pid
  to_board "$window"
  sleep 3  # the sound device rests after three seconds of silence
  board_cpu=$(idle_cpu "$pid")
  stop "$pid"

  busts=()
  for run in 1 2 3 4 5; do busts+=("$(bust_through_pulseaudio "$run")"); done
}

# A PulseAudio of the benchmark's own: a null sink at the window's rate,
# reached through a socket in the scratch folder.
start_pulseaudio() {
  local dir=$work/pulse
  mkdir -p -m 700 "$dir"
  XDG_RUNTIME_DIR=$dir HOME=$dir pulseaudio -n --daemonize=no --exit-idle-time=-1 --use-pid-file=no \
    -L "module-null-sink sink_name=brax rate=44100 channels=1 format=s16le" \
    -L "module-native-protocol-unix auth-anonymous=1 socket=$dir/socket" >"$dir/log" 2>&1 &
  pulse_pid=$!
  export PULSE_SERVER=unix:$dir/socket
  for _ in $(seq 100); do pactl info >/dev/null 2>&1 && return 0; sleep 0.1; done
  echo "window_bench: PulseAudio did not start: $(tail -n 3 "$dir/log")" >&2
  exit 1
}

# One bust (seed 32's first throw) played through the null sink and recorded
# from its monitor: prints "GAPS LOST WORST_PERCENT LEVEL_DB".
bust_through_pulseaudio() {
  local sound=$work/bust-$1.raw ms
  read -r ms pid window < <(SDL_AUDIODRIVER=pulseaudio "$timing" first-content BRAX "$brax" --seed 32 --volume 100 2>>"$work/sound.err")
  running=$pid
  to_board "$window"
  parec -d brax.monitor --format=s16le --rate=44100 --channels=1 --raw --latency-msec=200 >"$sound" &
  local recorder=$!
  for _ in $(seq 100); do [ -n "$(pactl list short source-outputs)" ] && break; sleep 0.1; done
  sleep 0.2
  xdotool key r
  # Until the whole run (40.1 ticks, 2.2 s) and a second of silence are in.
  local sounding=0
  for _ in $(seq 150); do
    sleep 0.1
    sounding=$("$build/bench/wav_pitch" --gaps --raw "$sound" 2>/dev/null | awk '{ print int($4) }')
    if [ -n "$sounding" ] && [ "$sounding" -ge 2203 ] && [ -z "$(tail -c 88200 "$sound" | tr -d '\0')" ]; then break; fi
  done
  kill -INT "$recorder"
  wait "$recorder" 2>/dev/null || true
  stop "$pid"
  local gaps pitch
  gaps=$("$build/bench/wav_pitch" --gaps --raw "$sound" 2>&1 | awk '{ print $1, $2 }' || true)
  pitch=$("$build/bench/wav_pitch" --raw "$sound" 2>&1 || true)
  echo "$gaps $pitch"
}

if [ "$load_workers" -gt 0 ]; then
  stress-ng --cpu "$load_workers" --timeout 3600 >/dev/null 2>&1 &
  load_pid=$!
fi
# Every program measured has a sound server to play through, as on a desktop.
start_pulseaudio
measure_brax "default path"
measure_brax "plain X11" SDL_FRAMEBUFFER_ACCELERATION=0
measure_brax "OpenGL asked for" SDL_FRAMEBUFFER_ACCELERATION=1
measure_dosbox
measure_more

echo "Under Xvfb (1920x1200x24), window 1280x960; first content: median of 5 starts; idle CPU over ${idle_seconds} s;"
echo "latency over ${key_count} keys; $(nproc) cores, ${load_workers} busy workers of the benchmark's own, load average $(cut -d ' ' -f 1-3 /proc/loadavg)"
printf '%-34s %10s %12s %11s %s\n' "" "idle CPU" "first content" "peak memory" "  key to screen (median / max)"
printf '%s\n' "${rows[@]}"
echo
echo "The default path: title over ${title_seconds} s, idle over ${idle_seconds} s; the bust through PulseAudio's null sink, 5 runs"
printf '%-48s %s\n' "title, 1280x960" "$title_cpu % of a core"
printf '%-48s %s\n' "title, full screen (the largest)" "$title_full_cpu % of a core"
printf '%-48s %s\n' "idle, board waiting for a throw" "$board_cpu % of a core"
printf '%-48s %s\n' "DOSBox at its prompt" "$dosbox_cpu % of a core"
printf '%-48s %s\n' "title: colour steps" "$title_step_figures"
for run in "${!busts[@]}"; do
  printf '%-48s %s\n' "bust $((run + 1)): gaps, samples lost; sweep; 182 Hz" \
    "$(echo "${busts[$run]}" | awk 'NF == 4 { printf "%s gaps, %s lost; worst 50 ms %s %% off; %s dB", $1, $2, $3, $4; next } { print }')"
done
