# Shell helpers the Xvfb test scripts source: a failure counted in
# `failures`, and a bounded wait.

fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# Waits (up to 10 s, a guard against a hang, not a measure) until the command succeeds.
wait_until() {
  local tries=100
  until "$@"; do
    tries=$((tries - 1))
    ((tries > 0)) || return 1
    sleep 0.1
  done
}
