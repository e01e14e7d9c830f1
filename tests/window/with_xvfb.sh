#!/usr/bin/env bash
# Runs a command with DISPLAY set to a virtual X server of its own on a free
# display number, and stops that server afterwards. (xvfb-run would need
# xauth, which Debian only recommends.)
#
#   tests/window/with_xvfb.sh COMMAND [ARGS...]
set -euo pipefail

# Room for the largest window the tests and the benchmark open (1280x960).
screen=${BRAX_XVFB_SCREEN:-1920x1200x24}
folder=$(mktemp -d)
# Windows opened here keep their settings in this folder, which goes with the
# server: a test never reads or changes the settings of whoever runs it.
export XDG_CONFIG_HOME=$folder/config
# -noreset: the server would otherwise reset when its last client leaves, and
# a window opened during that reset finds no display.
Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp -noreset 3>"$folder/display" 2>"$folder/xvfb.log" &
server=$!
stop_server() {
  kill "$server" 2>/dev/null || true
  wait "$server" 2>/dev/null || true
  rm -rf "$folder"
}
trap stop_server EXIT

for _ in $(seq 100); do
  [ -s "$folder/display" ] && break
  kill -0 "$server" 2>/dev/null || { cat "$folder/xvfb.log" >&2; echo "with_xvfb: Xvfb did not start" >&2; exit 1; }
  sleep 0.1
done
[ -s "$folder/display" ] || { echo "with_xvfb: Xvfb gave no display number" >&2; exit 1; }
export DISPLAY=":$(head -n 1 "$folder/display")"
status=0
"$@" || status=$?
exit "$status"
