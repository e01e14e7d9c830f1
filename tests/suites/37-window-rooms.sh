#!/usr/bin/env bash
# Live rooms in the real window: two windows in one room through a mosquitto
# of the test's own on 127.0.0.1, played by xdotool under a virtual X server,
# a window killed and rejoining, outside messages dropped and counted, a stop
# that ends a follower, and the room's saved game replayed by the script host
# (tests/window/rooms_window.sh); as built for release (build) and, side by
# side with it on an X server and a broker of its own, under AddressSanitizer
# and UndefinedBehaviorSanitizer (build-sanitize).
set -euo pipefail
cd "$(dirname "$0")/../.."
source tests/suites/lib.sh
released() { window_script ordinary "rooms in the window" tests/window/rooms_window.sh; }
sanitized() { window_script sanitize "rooms in the window" tests/window/rooms_window.sh; }
brax_build ordinary brax
brax_build sanitize brax
side_by_side released sanitized
