#!/usr/bin/env bash
# One entry point for a fresh Debian or Ubuntu machine:
#   ./run.sh play [brax options]   install what is missing, build, play
#   ./run.sh test                  install what is missing, build, run every test
set -euo pipefail
cd "$(dirname "$0")"

command_name=${1:-play}
[ $# -gt 0 ] && shift

read_packages() { grep -v '^\s*#' "$1" | tr -s ' \n' ' '; }

install_missing() {
  local wanted missing=()
  wanted=$(read_packages scripts/packages-build.txt)
  if [ "$1" = test ]; then wanted="$wanted $(read_packages scripts/packages-test.txt)"; fi
  if ! command -v apt-get >/dev/null 2>&1 || ! command -v dpkg-query >/dev/null 2>&1; then
    echo "run.sh: this is not a Debian or Ubuntu system; install these packages (or their equivalents) and run cmake yourself:" >&2
    echo "  $(echo "$wanted" | sed 's/=[^ ]*//g')" >&2
    exit 1
  fi
  # An entry PACKAGE=COMMAND is satisfied by COMMAND on the PATH too (Node.js
  # and npm often come from elsewhere than Debian, and Debian's would conflict).
  local entry p cmd
  for entry in $wanted; do
    p=${entry%%=*}
    cmd=${entry#*=}
    if [ "$cmd" != "$entry" ] && command -v "$cmd" >/dev/null 2>&1; then continue; fi
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q '^install ok installed' || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "run.sh: installing ${missing[*]}"
  local sudo=()
  if [ "$(id -u)" -ne 0 ]; then sudo=(sudo); fi
  "${sudo[@]}" apt-get update -q
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
}

build_brax() {  # build_brax DIR [cmake options]: the game's binary and what it needs
  local dir=$1; shift
  cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
  cmake --build "$dir" -j "$(nproc)" --target brax
}

case "$command_name" in
  play)
    install_missing play
    # Only what plays: no tests, no random-play tool; a warning of a newer
    # compiler than ours does not stop a player's build.
    build_brax build -DBRAX_TESTS=OFF -DBRAX_RANDOM_PLAY=OFF -DBRAX_WERROR=OFF
    exec build/brax "$@"
    ;;
  test)
    install_missing test
    status=0
    for suite in tests/suites/*.sh; do
      echo "=== ${suite##*/}"
      if ! bash "$suite"; then
        echo "=== ${suite##*/} FAILED"
        status=1
      fi
    done
    exit $status
    ;;
  *)
    echo "usage: ./run.sh play [brax options] | ./run.sh test" >&2
    exit 2
    ;;
esac
