# The suites' library, sourced by every suite (tests/suites/NN-*.sh, from the
# repository's root), by the test scripts that drive a real window
# (tests/window, tests/e2e, tests/robustness) and by the benchmarks:
#
#   builds       brax_build KIND [TARGET...] and the rest of scripts/builds.sh:
#                one folder per kind (play, ordinary, sanitize, fuzz, web), every
#                warning an error; build_ahead KIND[:TARGET,...]...: those builds
#                in the background
#   side by side side_by_side FUNCTION...: independent parts of a suite at once
#   failures     fail MESSAGE (counted, the script goes on), die MESSAGE (the
#                script ends), finish NAME (the script's end: exit 1 after a failure)
#   waiting      wait_until COMMAND...: a bounded wait for a command to succeed
#   sanitizers   use_sanitizer_options, use_window_sanitizer_options
#   X server     with_xvfb COMMAND...: a virtual X server of the command's own
#   windows      window_start, window_end_within, window_stop: a program's window
#                started, found and ended; started_pids stopped at exit
#   work folder  start_work_folder: $work, removed at exit with what was started

brax_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
source "$brax_root/scripts/builds.sh"
# Every build in the suites makes warnings errors (the page's too).
export BRAX_WERROR=ON

# ---- Building ahead, and side by side ----

# Builds the kinds in the background, one after the other, so that the
# compilers use what the suites running meanwhile leave of the machine (a
# test run mostly waits: for its windows, its fuzzers' clocks); a suite's own
# brax_build of the same kind waits for it (the folder's lock), then finds
# nothing left to do. What each build says goes to FOLDER/ahead.log; one that
# failed fails again, visibly, in the suite that builds it. Sets
# build_ahead_pid.
build_ahead() {  # build_ahead KIND[:TARGET,TARGET...]...
  (
    for build in "$@"; do
      kind=${build%%:*}
      targets=()
      [[ $build == *:* ]] && IFS=, read -r -a targets <<<"${build#*:}"
      dir=$(brax_build_dir "$kind")
      mkdir -p "$dir"
      brax_build "$kind" "${targets[@]}" >"$dir/ahead.log" 2>&1 || true
    done
  ) &
  build_ahead_pid=$!
}

# What the robustness suite runs of the fuzzers' build.
fuzz_targets=(brax_random_play brax_fuzz_script_reader brax_fuzz_program brax_fuzz_room_message)

# Runs the functions at once, each in a subshell of its own with its output
# kept aside, then shows each one's output in the order given; returns 1 when
# any of them failed. For parts of a suite that share nothing (each window
# test has its own X server and folders).
side_by_side() {
  local names=("$@") part pids=() logs=() i status=0
  for part in "$@"; do
    logs+=("$(mktemp)")
    "$part" >"${logs[-1]}" 2>&1 &
    pids+=($!)
  done
  for i in "${!pids[@]}"; do
    wait "${pids[i]}" || { status=1; echo "--- ${names[i]} FAILED" >>"${logs[i]}"; }
    cat "${logs[i]}"
    rm -f "${logs[i]}"
  done
  return "$status"
}

# ---- Failures ----

failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}
# A failure after which nothing the script would check makes sense.
die() {
  fail "$@"
  exit 1
}
finish() {  # finish NAME
  if ((failures > 0)); then
    echo "$1: $failures failed" >&2
    exit 1
  fi
  echo "$1: all passed"
}

# ---- Waiting ----

# Waits until the command succeeds: up to 10 s, a guard against a hang, not a
# measure of speed.
wait_until() {
  local tries=100
  until "$@"; do
    tries=$((tries - 1))
    ((tries > 0)) || return 1
    sleep 0.1
  done
}

# ---- Sanitizers ----

# The sanitizers stop at their first report.
use_sanitizer_options() {
  export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
  export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
}
# For the window host: the leaks that libdbus, SDL and libspeechd keep for the
# life of the process are suppressed (tests/window/leak_suppressions.txt).
# Allocations are traced with the slow unwinder, which also walks through
# libraries built without frame pointers (glib's), so that a suppression can
# name the library function that made them.
use_window_sanitizer_options() {
  use_sanitizer_options
  export ASAN_OPTIONS=$ASAN_OPTIONS:fast_unwind_on_malloc=0
  export LSAN_OPTIONS=suppressions=$brax_root/tests/window/leak_suppressions.txt:print_suppressions=0
}

# One window script in the build of KIND, ordinary (as built for release) or
# sanitize (under the sanitizers), on an X server of its own and bounded so
# that a hang fails instead of holding up the run:
#   window_script KIND WHAT SCRIPT [ARG...]   (WHAT: what the run's header calls it)
window_script() {
  local kind=$1 what=$2 script=$3
  shift 3
  if [[ $kind == sanitize ]]; then
    echo "--- $what under the sanitizers ($(brax_build_dir "$kind"))"
    use_window_sanitizer_options
  else
    echo "--- $what as built for release ($(brax_build_dir "$kind"))"
  fi
  timeout 600 tests/window/with_xvfb.sh "$script" "$(brax_build_dir "$kind")" "$@"
}

# ---- A virtual X server ----

# Runs the command with DISPLAY set to a virtual X server of its own on a free
# display number, and stops that server afterwards; the command's exit code
# is the function's. (xvfb-run would need xauth, which Debian only
# recommends.) The screen is BRAX_XVFB_SCREEN, by default room for the
# largest window the tests and the benchmark open (1280x960).
with_xvfb() (
  screen=${BRAX_XVFB_SCREEN:-1920x1200x24}
  folder=$(mktemp -d)
  # Windows opened here keep their settings in this folder, which goes with
  # the server: a test never reads or changes the settings of whoever runs it.
  export XDG_CONFIG_HOME=$folder/config
  # -noreset: the server would otherwise reset when its last client leaves,
  # and a window opened during that reset finds no display.
  Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp -noreset 3>"$folder/display" 2>"$folder/xvfb.log" &
  server=$!
  trap 'kill "$server" 2>/dev/null || true; wait "$server" 2>/dev/null || true; rm -rf "$folder"' EXIT
  for _ in $(seq 100); do
    [ -s "$folder/display" ] && break
    kill -0 "$server" 2>/dev/null || { cat "$folder/xvfb.log" >&2; echo "with_xvfb: Xvfb did not start" >&2; exit 1; }
    sleep 0.1
  done
  [ -s "$folder/display" ] || { echo "with_xvfb: Xvfb gave no display number" >&2; exit 1; }
  DISPLAY=":$(head -n 1 "$folder/display")"
  export DISPLAY
  status=0
  "$@" || status=$?
  exit "$status"
)

# ---- Windows ----

# Processes the script started and stops at exit (start_work_folder).
started_pids=()

# window_start [--title REGEX] [--presented] FOLDER COMMAND [ARG...]
# Starts the command in FOLDER (made if need be), its output in FOLDER/out.txt
# and FOLDER/err.txt, and waits for its window: a visible window of that
# process whose name matches REGEX (default ^BRAX$), given the focus (all
# three, --all: without it xdotool takes any one, and finds another
# program's window as soon as two are open). A
# window is named before it is mapped, and an unmapped window cannot take the
# focus (keys typed then would go elsewhere), so the wait is for one shown and
# focused. With --presented the program traces its presents
# (BRAX_TRACE_PRESENT=1) and the wait goes on until its first frame is shown:
# input sent to a slow build's window before that may be lost.
# Sets window_pid, window (the X window) and window_dir; on failure says why
# with fail and returns 1.
window_start() {
  local title='^BRAX$' presented=
  while :; do
    case $1 in
      --title) title=$2; shift 2 ;;
      --presented) presented=1; shift ;;
      *) break ;;
    esac
  done
  window_dir=$1
  shift
  mkdir -p "$window_dir"
  if [[ -n $presented ]]; then
    (cd "$window_dir" && BRAX_TRACE_PRESENT=1 exec "$@" >out.txt 2>err.txt) &
  else
    (cd "$window_dir" && exec "$@" >out.txt 2>err.txt) &
  fi
  window_pid=$!
  started_pids+=("$window_pid")
  window=
  local name=${window_dir##*/} tries=100
  until window=$(xdotool search --all --onlyvisible --pid "$window_pid" --name "$title" 2>/dev/null | head -n 1) &&
    [[ -n $window ]] && xdotool windowfocus --sync "$window" 2>/dev/null; do
    tries=$((tries - 1))
    if ! kill -0 "$window_pid" 2>/dev/null; then
      fail "$name: the program ended before its window was shown ($(window_said))"
      return 1
    fi
    if ((tries == 0)); then
      fail "$name: no visible window named $title took the focus within 10 s ($(window_said))"
      return 1
    fi
    sleep 0.1
  done
  if [[ -n $presented ]] && ! wait_until grep -q '^brax-trace present' "$window_dir/err.txt"; then
    fail "$name: the window presented no frame within 10 s ($(window_said))"
    return 1
  fi
}

# What the window's program said on stderr, without its trace lines.
window_said() { grep -v '^brax-trace ' "$window_dir/err.txt" 2>/dev/null || true; }

# window_end_within SECONDS [PID]: waits for the program (window_pid) to end
# by itself and sets window_status to its exit code; one still running then
# is a hang: it is killed, window_status is empty, and this returns 1.
window_end_within() {
  local pid=${2:-$window_pid}
  local until_ms=$(($(date +%s%3N) + $1 * 1000))
  while kill -0 "$pid" 2>/dev/null && (($(date +%s%3N) < until_ms)); do sleep 0.02; done
  window_status=
  if kill -0 "$pid" 2>/dev/null; then
    kill -KILL "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    return 1
  fi
  window_status=0
  wait "$pid" 2>/dev/null || window_status=$?
}

# window_stop [SIGNAL [PID]]: sends the signal (default TERM) and waits up to
# 10 s for the program to end; sets window_status as window_end_within does.
window_stop() {
  local pid=${2:-$window_pid}
  kill "-${1:-TERM}" "$pid" 2>/dev/null || true
  window_end_within 10 "$pid"
}

# ---- The work folder ----

# Sets work to a new folder; at exit whatever the script started is stopped and
# the folder removed, unless keep_work_on_failure is 1 and a check failed (for
# looking at what the test saw).
keep_work_on_failure=0
start_work_folder() {
  work=$(mktemp -d)
  trap stop_and_clean_up EXIT
}
stop_and_clean_up() {
  local pid
  for pid in "${started_pids[@]}"; do
    if kill -0 "$pid" 2>/dev/null; then
      kill -KILL "$pid" 2>/dev/null || true
      wait "$pid" 2>/dev/null || true
    fi
  done
  if ((keep_work_on_failure && failures > 0)); then
    echo "the test's files are in $work" >&2
  else
    rm -rf "$work"
  fi
}
