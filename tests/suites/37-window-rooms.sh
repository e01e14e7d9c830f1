#!/usr/bin/env bash
# Live rooms in the real window: two windows in one room through a mosquitto
# of the test's own on 127.0.0.1, played by xdotool under a virtual X server,
# a window killed and rejoining, outside messages dropped and counted, and
# the room's saved game replayed by the script host
# (tests/window/rooms_window.sh).
set -euo pipefail
cd "$(dirname "$0")/../.."
source tests/suites/lib.sh
brax_build ordinary brax
timeout 600 tests/window/with_xvfb.sh tests/window/rooms_window.sh "$(brax_build_dir ordinary)"
