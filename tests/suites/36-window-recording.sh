#!/usr/bin/env bash
# Recordings of the real window: a whole game recorded under Xvfb with
# xdotool and replayed with --script and --replay, and a window killed in the
# middle of a turn whose recording replays to its last screen
# (tests/e2e/window_recording.sh).
set -euo pipefail
cd "$(dirname "$0")/../.."
source tests/suites/lib.sh
brax_build ordinary brax
window_script ordinary "recordings in the window" tests/e2e/window_recording.sh
