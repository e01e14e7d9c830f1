#!/usr/bin/env bash
# The window host in a real window under a virtual X server (Xvfb): keys,
# clicks, what the window shows, closing, missing devices, the narrator's
# title, the settings file; as built for release (build) and, side by side
# with it on an X server of its own, with the window host under
# AddressSanitizer and UndefinedBehaviorSanitizer (build-sanitize).
set -euo pipefail
cd "$(dirname "$0")/../.."
source tests/suites/lib.sh
targets=(window_probe window_compare window_close wav_pitch brax)
window_tests() {
  # The audio driver is left to SDL, so on a machine without sound the tests
  # also see the one warning and the silent play.
  with_xvfb tests/window/window_tests.sh "$1"
  # The narrator there: the title follows the turn; --speak without a daemon.
  with_xvfb tests/window/narrator_window.sh "$1"
  # The settings file: size, full screen and mute kept, --no-config, two windows, a link never
  # written; --record onto a pipe whose reader leaves and onto a full disk (exit 1).
  with_xvfb tests/window/settings_window.sh "$1"
}
released() {
  echo "--- the window tests as built for release (build)"
  window_tests "$(brax_build_dir ordinary)"
}
sanitized() {
  echo "--- the window tests under the sanitizers (build-sanitize)"
  use_window_sanitizer_options
  window_tests "$(brax_build_dir sanitize)"
}
brax_build ordinary "${targets[@]}"
brax_build sanitize "${targets[@]}"
side_by_side released sanitized
