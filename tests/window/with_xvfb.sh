#!/usr/bin/env bash
# Runs a command with DISPLAY set to a virtual X server of its own, and stops
# that server afterwards: with_xvfb of tests/suites/lib.sh as a program, for
# a command run under timeout or exec.
#
#   tests/window/with_xvfb.sh COMMAND [ARGS...]     (BRAX_XVFB_SCREEN: WxHxDEPTH)
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../suites/lib.sh"
with_xvfb "$@"
