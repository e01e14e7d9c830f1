#!/usr/bin/env bash
# Runs a command with a /dev of its own (a private mount namespace): a fresh
# tmpfs holding the links a system has there (stdin, stdout, stderr, fd) and
# /dev/null, so that a program that wrongly replaced one of them could not
# touch the machine's /dev. Afterwards the links must still be links: exit
# code 99 says one was replaced. Needs root (or CAP_SYS_ADMIN); exit code 98
# when the namespace cannot be made.
#
#   tests/robustness/private_dev.sh COMMAND [ARGS...]
set -euo pipefail
if [[ ${1:-} != --inside ]]; then
  unshare --mount --propagation private true 2>/dev/null || exit 98
  exec unshare --mount --propagation private "$0" --inside "$@"
fi
shift
dev=$(mktemp -d -p /tmp brax-dev.XXXXXX)
mount -t tmpfs -o mode=755 brax-dev "$dev" || exit 98
touch "$dev/null"
mount --bind /dev/null "$dev/null" || exit 98
ln -s /proc/self/fd "$dev/fd"
ln -s /proc/self/fd/0 "$dev/stdin"
ln -s /proc/self/fd/1 "$dev/stdout"
ln -s /proc/self/fd/2 "$dev/stderr"
mount --move "$dev" /dev || exit 98
rmdir "$dev"
status=0
"$@" || status=$?
for link in fd stdin stdout stderr; do
  [[ -L /dev/$link ]] || { echo "private_dev.sh: /dev/$link was replaced" >&2; exit 99; }
done
[[ -c /dev/null ]] || { echo "private_dev.sh: /dev/null was replaced" >&2; exit 99; }
exit "$status"
