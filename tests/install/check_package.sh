#!/usr/bin/env bash
# Checks the Debian package: lintian finds no error, the control fields carry
# the version and the real libraries, dpkg-deb lists the installed files, and
# the package unpacked into a throwaway root (dpkg -x: the files as dpkg -i
# puts them) passes tests/install/check_tree.sh, playing a short script.
#
#   tests/install/check_package.sh DEB VERSION
set -euo pipefail
deb=${1:?usage: check_package.sh DEB VERSION}
version=${2:?}
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../suites/lib.sh"

lintian --fail-on error "$deb" || fail "lintian reports errors"
# Nor any of the lesser tags (a binary with sections a stripped one leaves out, a metainfo file not named by its id).
tags=$(lintian -I --pedantic "$deb" 2>/dev/null | grep -v '^N: ' || true)
[[ -z $tags ]] || fail "lintian: $tags"

[[ $(dpkg-deb -f "$deb" Package) == brax ]] || fail "the package is called $(dpkg-deb -f "$deb" Package)"
[[ $(dpkg-deb -f "$deb" Version) == "$version" ]] || fail "the package's version is $(dpkg-deb -f "$deb" Version)"
depends=$(dpkg-deb -f "$deb" Depends)
for library in libsdl2-2.0-0 libpng16-16 libc6 libstdc++6; do
  [[ $depends == *"$library "* ]] || fail "Depends lacks $library: $depends"
done

root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
dpkg -x "$deb" "$root"
# What dpkg-deb lists is what is unpacked (dpkg -x writes exactly the list).
diff <(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ {print $6}' | sed 's|^\./usr/||' | sort) \
  <(cd "$root/usr" && find . -type f -printf '%P\n' | sort) >/dev/null || fail "dpkg-deb -c lists other files"
[[ $(stat -c %a "$root/usr/games/brax") == 755 ]] || fail "usr/games/brax is not mode 755"
"$here/check_tree.sh" "$root/usr" games "$version" || fail "the unpacked package"

((failures == 0)) || exit 1
echo "check_package: $deb passed"
