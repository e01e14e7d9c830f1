# The one installer of Debian packages, sourced by run.sh and the benchmarks:
#
#   listed_packages FILE...      the entries of package lists (scripts/packages-*.txt)
#   install_missing ENTRY...     installs those not installed yet, with apt-get
#
# An entry PACKAGE=COMMAND is satisfied by COMMAND on the PATH too (Node.js
# and npm often come from elsewhere than Debian, and Debian's would conflict).
# Everything it says goes to stderr: standard output is the caller's.

listed_packages() { grep -hv '^\s*#' "$@" | tr -s ' \n' ' '; }

install_missing() {
  if ! command -v apt-get >/dev/null 2>&1 || ! command -v dpkg-query >/dev/null 2>&1; then
    echo "${0##*/}: this is not a Debian or Ubuntu system; install these packages (or their equivalents) and run cmake yourself:" >&2
    echo "  ${*%%=*}" >&2
    return 1
  fi
  local entry package command missing=()
  for entry in "$@"; do
    package=${entry%%=*}
    command=${entry#*=}
    if [ "$command" != "$entry" ] && command -v "$command" >/dev/null 2>&1; then continue; fi
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q '^install ok installed' || missing+=("$package")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "${0##*/}: installing ${missing[*]}" >&2
  local sudo=()
  if [ "$(id -u)" -ne 0 ]; then sudo=(sudo); fi
  "${sudo[@]}" apt-get update -q >&2
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}" >&2
}
