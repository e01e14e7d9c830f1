#!/usr/bin/env bash
# The window host in a real window, run under a virtual X server by
# tests/suites/30-window.sh: keys and clicks sent with xdotool must arrive as
# the keyboard buffer and the mouse driver report them, at several window
# sizes, and the window must show exactly the screen model.
#
#   tests/window/window_tests.sh BUILD_DIR      (needs DISPLAY)
set -euo pipefail

build=$(cd "${1:?usage: window_tests.sh BUILD_DIR}" && pwd)
probe=$build/tests/window/window_probe
compare=$build/tests/window/window_compare
closer=$build/tests/window/window_close
source "$(dirname "${BASH_SOURCE[0]}")/../suites/lib.sh"
start_work_folder

# Starts the probe in its own folder with the given arguments and waits until
# its window has presented its first frame (input is sent once the window
# shows its picture, as a person would: a click sent to a slow build's window
# before that is lost); sets window_pid, window, out, err and its folder dir.
start_probe() {
  local name=$1
  shift
  # Exact pixels unless a test asks for the sharp filter: every pixel is compared.
  window_start --presented "$work/$name" "$probe" --reference reference.png --filter nearest "$@" || return 1
  dir=$window_dir
  out=$dir/out.txt
  err=$dir/err.txt
  wait_until grep -qx ready "$out" || { fail "$name: the probe did not say it was ready: $(window_said)"; return 1; }
  seen=$(wc -l <"$out")
}

# The probe's lines of one kind that came after the last check.
new_lines() { tail -n +"$((seen + 1))" "$out" | grep "^$1" || true; }
count_new() { [[ $(new_lines "$1" | wc -l) -ge $2 ]]; }
has_new_line() { tail -n +"$((seen + 1))" "$out" | grep -qx "$1"; }

# Sends keys and checks that exactly these key lines arrive, in this order.
expect_keys() {
  local label=$1 expected=$2
  shift 2
  xdotool key --delay 20 "$@"
  local want
  want=$(printf '%s\n' "$expected" | grep -c .)
  wait_until count_new key "$want" || true
  local got
  got=$(new_lines key)
  [[ $got == "$expected" ]] || fail "$label: keys $* gave [$got], expected [$expected]"
  seen=$(wc -l <"$out")
}

window_size() { xdotool getwindowgeometry "$window" | sed -n 's/.*Geometry: \([0-9]*\)x\([0-9]*\).*/\1 \2/p'; }

# Clicks (button 1 left, 3 right) at the centre of screen pixel (sx, sy) and
# checks what the driver reports while the button is down and after.
expect_click() {
  local label=$1 sx=$2 sy=$3 button=$4 bx=$5 shape=${6:-}
  local size x y
  size=$(window_size)
  read -r x y < <($compare centre $size "$sx" "$sy" $shape)
  xdotool mousemove --window "$window" "$x" "$y" click "$button"
  # The move alone may be reported first as "mouse 0 sx sy", the line a
  # release gives too, so the wait is for a release after a press.
  wait_until released_after_press "$sx" "$sy" || true
  local got
  got=$(new_lines mouse | grep -v "^mouse 0 " | tail -n 1 || true)
  [[ $got == "mouse $bx $sx $sy" ]] || fail "$label: click at screen ($sx, $sy), window ($x, $y) gave [$got]"
  released_after_press "$sx" "$sy" || fail "$label: no release at ($sx, $sy)"
  seen=$(wc -l <"$out")
}
# Whether a new line with a button down came, and "mouse 0 X Y" after it.
released_after_press() {
  new_lines mouse | awk -v release="mouse 0 $1 $2" '$2 != 0 { pressed = 1 } pressed && $0 == release { found = 1 } END { exit !found }'
}

# Checks every pixel of the window against the reference the probe wrote,
# retrying while a present may still be on its way (for up to 10 s, a guard
# for a slow build, since each capture of a large window takes a while too).
expect_window_matches() {
  local label=$1
  shift
  local until_ms=$(($(date +%s%3N) + 10000))
  while :; do
    xwd -id "$window" -silent | convert xwd:- "$dir/capture.ppm"
    if $compare match "$dir/reference.png" "$dir/capture.ppm" "$@" 2>"$dir/compare.txt"; then return 0; fi
    (($(date +%s%3N) < until_ms)) || break
    sleep 0.1
  done
  fail "$label: the window does not show the screen model: $(cat "$dir/compare.txt")"
}

stop_probe() {
  local label=$1
  window_stop INT || fail "$label: Ctrl+C did not end the probe within 10 s"
  [[ $window_status == 130 ]] || fail "$label: Ctrl+C ended the probe with $window_status, expected 130"
  grep -qx "ended 130" "$out" || fail "$label: Ctrl+C did not end the program through ProgramEnded"
}

# ---- Keys, clicks and the picture at several window sizes ----
letters='key 97
key 65
key 122
key 90'
controls='key 13
key 27
key 8
key 9
key 13
key 0 72
key 0 80
key 0 75
key 0 77
key 0 59
key 0 68
key 0 71
key 0 79
key 0 83'

run_size() {
  local label=$1 shape=$2
  shift 2
  start_probe "$label" "$@" || return 0
  expect_keys "$label" "$letters" a A z Z
  expect_keys "$label" "$controls" Return Escape BackSpace Tab KP_Enter Up Down Left Right F1 F10 Home End Delete
  expect_click "$label" 100 50 1 1 $shape
  expect_click "$label" 639 349 1 1 $shape
  expect_click "$label" 0 0 3 2 $shape
  expect_click "$label" 320 175 1 1 $shape
  expect_window_matches "$label" $shape
  # A palette change recolours the window; F12 writes the same screen as the model.
  expect_keys "$label" 'key 112' p
  xdotool key F12
  wait_until grep -q "screenshot written to" "$err" || fail "$label: F12 wrote no screenshot: $(window_said)"
  local shot
  shot=$(sed -n 's/.*screenshot written to //p' "$err" | head -n 1)
  [[ $shot =~ ^brax-[0-9]{8}-[0-9]{6}(-[0-9]+)?\.png$ ]] || fail "$label: screenshot name [$shot]"
  $compare same "$dir/reference.png" "$dir/$shot" || fail "$label: the F12 screenshot differs from the screen model"
  expect_window_matches "$label after a palette change" $shape
  # F12 was the host's alone: the next key the program reads is z.
  expect_keys "$label" 'key 122' z
  # The driver's pointer, drawn where the driver has it.
  expect_keys "$label" 'key 115' s
  expect_click "$label" 200 100 1 1 $shape
  expect_window_matches "$label with the pointer" $shape --pointer 200 100
  stop_probe "$label"
}

run_size default ''
run_size scale-1 '' --scale 1
run_size square-pixels --square-pixels --scale 1 --square-pixels

# A resized window: bars left and right; a point in a bar is the edge pixel.
if start_probe resized; then
  xdotool windowsize --sync "$window" 1000 500
  sleep 0.3
  expect_click resized 10 20 1 1
  expect_window_matches resized
  read -r _ y < <($compare centre 1000 500 0 175)
  xdotool mousemove --window "$window" 5 "$y"
  wait_until has_new_line "mouse 0 0 175" || fail "resized: a point in the left bar is not pixel (0, 175)"
  xdotool mousemove --window "$window" 995 "$y"
  wait_until has_new_line "mouse 0 639 175" || fail "resized: a point in the right bar is not pixel (639, 175)"
  seen=$(wc -l <"$out")
  stop_probe resized
fi

# ---- A window larger than the display (1920x1200 here) opens as the
# largest 4:3 that fits, saying so in one line; clicks and pixels agree ----
if start_probe too-large --scale 8; then
  [[ $(window_size) == "1600 1200" ]] || fail "too-large: --scale 8 opened $(window_size), not 1600 1200"
  grep -qx 'brax: a window of 5120x3840 does not fit the display (1920x1200 usable); opening 1600x1200' "$err" ||
    fail "too-large: no line saying the window was made smaller: $(window_said)"
  expect_click too-large 639 349 1 1
  expect_window_matches too-large
  stop_probe too-large
fi

# ---- The sharp filter: at 1280x960 (rows 2.74 pixels high) and at 1001x751
# (columns mixed too) every pixel is the colour it mixes, and clicks on
# neighbouring pixels land on the pixel shown ----
if start_probe sharp --filter sharp; then
  expect_click sharp 100 50 1 1
  expect_click sharp 101 51 1 1
  expect_window_matches sharp --sharp
  xdotool windowsize --sync "$window" 1001 751
  sleep 0.3
  expect_click sharp-1001 100 50 1 1
  expect_click sharp-1001 101 51 1 1
  expect_click sharp-1001 639 349 1 1
  expect_window_matches sharp-1001 --sharp
  stop_probe sharp
fi

# ---- Alt with a letter or a digit gives 0 and the PC's scan code, and not
# the character too ----
if start_probe alt-keys; then
  expect_keys alt-keys $'key 0 30\nkey 0 16\nkey 0 120\nkey 97' alt+a alt+q alt+1 a
  stop_probe alt-keys
fi

# ---- A still window sleeps longer between polls, yet a key, a click and
# Ctrl+C are all taken at once ----
if start_probe still; then
  sleep 2
  expect_keys still 'key 97' a
  sleep 2
  expect_click still 100 50 1 1
  sleep 2
  # Timed to the probe's line saying the program ended, not to the process's
  # exit, which under the sanitizers includes their leak check.
  started=$(date +%s%N)
  kill -INT "$window_pid"
  for _ in $(seq 1000); do
    grep -qx 'ended 130' "$out" && break
    sleep 0.01
  done
  elapsed=$((($(date +%s%N) - started) / 1000000))
  window_end_within 10 || fail "still: Ctrl+C did not end the probe within 10 s"
  [[ $window_status == 130 ]] || fail "still: Ctrl+C ended the probe with $window_status, expected 130"
  ((elapsed < 400)) || fail "still: Ctrl+C took $elapsed ms to end a still window"
fi

# ---- Keys typed ahead while the program waits are read at once after the
# wait, though reading them changes nothing on the screen ----
if start_probe typed-ahead --mute --keys-unseen; then
  expect_keys typed-ahead 'key 116' t
  # 14 keys while the 401 tones (2.2 s) are played: they wait in the buffer.
  xdotool key --delay 20 q q q q q q q q q q q q q q
  wait_until grep -q '^tones ' "$out" || fail "typed-ahead: the tones did not end"
  started=$(date +%s%N)
  wait_until count_new 'key 113' 14 || fail "typed-ahead: only $(new_lines 'key 113' | wc -l) of 14 keys read"
  elapsed=$((($(date +%s%N) - started) / 1000000))
  # A poll that slept with keys waiting took 100 ms to a second for each.
  ((elapsed < 1000)) || fail "typed-ahead: the 14 keys waiting took $elapsed ms to be read after the wait"
  seen=$(wc -l <"$out")
  stop_probe typed-ahead
fi

# ---- Short clicks at random moments on a screen that looks at the mouse
# only between two colour cycles (as the title does) are each seen once ----
if start_probe flash --mute --flash; then
  clicks=8
  for _ in $(seq "$clicks"); do
    # At least a cycle (533 ms) apart, so that no two fall in one cycle.
    sleep "0.$((RANDOM % 4 + 6))"
    xdotool mousedown 1
    sleep "0.0$((RANDOM % 6 + 1))"
    xdotool mouseup 1
  done
  wait_until count_new look "$clicks" || true
  sleep 0.6  # one more cycle: no click may be seen twice
  looks=$(new_lines look)
  [[ $looks == "$(printf 'look 1\n%.0s' $(seq "$clicks"))" ]] ||
    fail "flash: $clicks short clicks gave [$(echo $looks)]"
  seen=$(wc -l <"$out")
  stop_probe flash
fi

# ---- A window nobody can see (minimised, or unmapped as here) draws
# nothing while the program animates, and draws again once shown ----
presents() { grep -c '^brax-trace present' "$err" || true; }
if start_probe hidden --mute --flash; then
  xdotool windowunmap --sync "$window"
  sleep 0.3
  before=$(presents)
  sleep 1
  [[ $(presents) == "$before" ]] || fail "hidden: $(($(presents) - before)) presents in a second while unmapped"
  xdotool windowmap --sync "$window"
  wait_until bash -c "(( \$(grep -c '^brax-trace present' '$err') > $before + 5 ))" ||
    fail "hidden: shown again, the window does not draw"
  stop_probe hidden
fi

# ---- F11 toggles full screen and is not passed on ----
if start_probe fullscreen; then
  expect_keys fullscreen 'key 120' F11 F11 x
  stop_probe fullscreen
fi

# ---- Without a mouse driver nothing is drawn or reported ----
if start_probe no-mouse --no-mouse --pointer; then
  click_seen=$((seen + 1))
  # The keys typed after the click are taken after it: once the second is
  # reported, the probe has read the mouse since the click was taken.
  xdotool mousemove --window "$window" 300 300 click 1
  expect_keys no-mouse $'key 97\nkey 98' a b
  [[ -z $(tail -n +"$click_seen" "$out" | grep '^mouse') ]] ||
    fail "no-mouse: the driver reported [$(tail -n +"$click_seen" "$out" | grep '^mouse')]"
  stop_probe no-mouse
fi

# ---- Closing the window ends the program with 0 ----
if start_probe close; then
  "$closer" "$window"
  window_end_within 10 || fail "close: the program did not end"
  [[ $window_status == 0 ]] || fail "close: exit code $window_status, expected 0"
  grep -qx "ended 0" "$out" || fail "close: the program did not end through ProgramEnded"
fi

# ---- A missing audio device: one warning line, and the program goes on ----
if SDL_AUDIODRIVER=none-such start_probe no-audio; then
  lines=$(window_said | grep -c . || true)
  [[ $lines == 1 ]] && grep -q '^brax: no sound' "$err" || fail "no-audio: expected one warning line, got: $(window_said)"
  expect_keys no-audio 'key 116' t
  wait_until grep -q '^tones ' "$out" || fail "no-audio: the tones did not play silently"
  stop_probe no-audio
fi

# ---- The sound through a real sound server: a PulseAudio of the test's own
# with a null sink, recorded from its monitor. 401 back-to-back tones are one
# wave (a poll or audio thread woken late must not break it); the device
# rests once silent and wakes for the next tones, which are whole ----
pulse=$work/pulse
mkdir -p -m 700 "$pulse"
XDG_RUNTIME_DIR=$pulse HOME=$pulse pulseaudio -n --daemonize=no --exit-idle-time=-1 --use-pid-file=no \
  -L "module-null-sink sink_name=brax rate=44100 channels=1 format=s16le" \
  -L "module-native-protocol-unix auth-anonymous=1 socket=$pulse/socket" >"$pulse/log" 2>&1 &
pulse_pid=$!
export PULSE_SERVER=unix:$pulse/socket
if wait_until pactl info >/dev/null 2>&1 &&
  SDL_AUDIODRIVER=pulseaudio start_probe sound --volume 100; then
  [[ -z $(window_said) ]] || fail "sound: the probe warned: $(window_said)"
  # Plays the 401 tones once while the monitor is recorded, and checks the recording.
  record_tones() {
    # A record buffer of 200 ms, so that a recorder woken late on a busy
    # machine loses nothing.
    parec -d brax.monitor --format=s16le --rate=44100 --channels=1 --raw --latency-msec=200 >"$dir/$1.raw" &
    local recorder=$!
    # The tones only once the recording runs (its stream is on the server).
    wait_until bash -c '[[ -n $(pactl list short source-outputs) ]]' || fail "sound: parec did not start"
    sleep 0.2
    expect_keys sound 'key 116' t
    wait_until count_new tones 1 || fail "sound: the tones did not end"
    seen=$(wc -l <"$out")
    # The recording reaches the server's monitor a little after the sound is
    # made: read until the whole run is in (or the wait gives up).
    wait_until sounded_whole "$dir/$1.raw" || true
    kill -INT "$recorder"
    wait "$recorder" 2>/dev/null || true
    read -r gaps lost _ sounding < <("$build/tests/window/wav_pitch" --gaps --raw "$dir/$1.raw")
    echo "sound: $1: $gaps gaps, $lost samples lost, $sounding ms" >&2
    # 401 tones of 0.1 tick: 2203.6 ms, longer only where a late program held a tone on.
    sounded_whole "$dir/$1.raw" || fail "sound: $1: the tones sounded for $sounding ms, not 2203.6"
    # A loaded machine may starve the sound server itself now and then; with
    # a 12 ms server buffer and nothing to hold a tone on, every run here broke up 17 times or more.
    ((gaps <= 2 && lost <= 2000)) || fail "sound: $1: $gaps gaps, $lost samples lost"
  }
  # Whether the recording holds the whole run of 2203.6 ms (and the silence after it).
  sounded_whole() {
    local sounding
    sounding=$("$build/tests/window/wav_pitch" --gaps --raw "$1" 2>/dev/null | awk '{ print int($4) }')
    [[ -n $sounding ]] && ((sounding >= 2203)) && [[ $(tail -c 882 "$1" | tr -d '\0' | wc -c) == 0 ]]
  }
  record_tones first
  # Three seconds of silence: the device rests (no stream on the server).
  wait_until bash -c '[[ -z $(pactl list short sink-inputs) ]]' ||
    fail "sound: the device did not rest in silence: $(pactl list short sink-inputs)"
  record_tones woken
  stop_probe sound
else
  fail "sound: no PulseAudio to play through: $(tail -n 3 "$pulse/log")"
fi
unset PULSE_SERVER
kill "$pulse_pid" 2>/dev/null || true
wait "$pulse_pid" 2>/dev/null || true

# ---- No display: one line, exit 1 ----
code=0
message=$(env -u DISPLAY timeout 10 "$probe" 2>&1 >/dev/null) || code=$?
[[ $code == 1 && $(printf '%s\n' "$message" | grep -c .) == 1 ]] || fail "no display: exit $code, [$message]"
if [[ -x $build/brax ]]; then
  code=0
  message=$(env -u DISPLAY timeout 10 "$build/brax" 2>&1 >/dev/null) || code=$?
  [[ $code == 1 && $message == *"needs a display"* ]] || fail "brax without a display: exit $code, [$message]"
fi

finish "window tests"
