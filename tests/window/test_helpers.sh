# Shell helpers the Xvfb test scripts source: a failure counted in
# `failures`, and a bounded wait.

fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# Waits (up to 10 s, a guard against a hang, not a measure) until the command succeeds.
wait_until() {
  local tries=100
  until "$@"; do
    tries=$((tries - 1))
    ((tries > 0)) || return 1
    sleep 0.1
  done
}

# Sets `window` to the visible window of process $1 whose name matches $2 and
# gives it the focus. A window is named before it is mapped, and an unmapped
# window cannot take the focus (keys typed then would go elsewhere), so this
# fails until the window is shown; use it with wait_until.
focus_window_of() {
  window=$(xdotool search --onlyvisible --pid "$1" --name "$2" 2>/dev/null | head -n 1)
  [[ -n $window ]] && xdotool windowfocus --sync "$window" 2>/dev/null
}
