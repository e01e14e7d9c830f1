#!/usr/bin/env bash
# One entry point for a fresh Debian or Ubuntu machine:
#   ./run.sh play [brax options]   install what is missing, build, play
#   ./run.sh test                  install what is missing, build, run every test
set -euo pipefail
cd "$(dirname "$0")"

command_name=${1:-play}
[ $# -gt 0 ] && shift

source scripts/packages.sh
source scripts/builds.sh

install_for() {  # install_for play|test: the packages the command needs
  local lists=(scripts/packages-build.txt)
  if [ "$1" = test ]; then lists+=(scripts/packages-test.txt); fi
  # shellcheck disable=SC2046 # one word per package
  install_missing $(listed_packages "${lists[@]}")
}

case "$command_name" in
  play)
    install_for play
    # Only what plays, in a folder of its own (the tests' build has other
    # options, and sharing a folder would recompile at every switch); a
    # warning of a newer compiler than ours does not stop a player's build.
    # Standard output is the game's: the build's progress goes to stderr.
    brax_build play brax >&2
    exec "$(brax_build_dir play)/brax" "$@"
    ;;
  test)
    install_for test
    source tests/suites/lib.sh
    # The sanitizers' build is needed second, the fuzzers' and the page's
    # late: building them meanwhile, they are ready, or nearly, when their
    # suites come (each suite still builds what it needs, waiting for these).
    build_ahead sanitize "fuzz:$(IFS=,; echo "${fuzz_targets[*]}")" web
    trap 'kill "$build_ahead_pid" 2>/dev/null || true' EXIT
    status=0
    for suite in tests/suites/[0-9]*.sh; do
      echo "=== ${suite##*/}"
      started=$SECONDS
      if bash "$suite"; then
        echo "=== ${suite##*/} passed in $((SECONDS - started)) s"
      else
        echo "=== ${suite##*/} FAILED after $((SECONDS - started)) s"
        status=1
      fi
    done
    wait "$build_ahead_pid" || true
    echo "=== ./run.sh test took $SECONDS s"
    exit $status
    ;;
  *)
    echo "usage: ./run.sh play [brax options] | ./run.sh test" >&2
    exit 2
    ;;
esac
