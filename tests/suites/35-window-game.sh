#!/usr/bin/env bash
# A whole game played in the real window under a virtual X server (Xvfb) with
# xdotool, as a person plays it, checked screen by screen against the script
# host (tests/e2e/window_game.sh); as built for release (build) and, side by
# side with it on an X server of its own, under AddressSanitizer and
# UndefinedBehaviorSanitizer (build-sanitize); and a person against each of
# the computer's levels (tests/window/computer_window.sh).
set -euo pipefail
cd "$(dirname "$0")/../.."
source tests/suites/lib.sh
released() { window_script ordinary "the window game" tests/e2e/window_game.sh; }
sanitized() { window_script sanitize "the window game" tests/e2e/window_game.sh; }
# A person against each computer level, each on an X server of its own.
against_level() { window_script ordinary "a person against the computer's $1 level" tests/window/computer_window.sh "$1"; }
against_gentle() { against_level gentle; }
against_steady() { against_level steady; }
against_bold() { against_level bold; }
against_perfect() { against_level perfect; }
brax_build ordinary brax
brax_build sanitize brax
side_by_side released sanitized against_gentle against_steady against_bold against_perfect
