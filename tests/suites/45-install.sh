#!/usr/bin/env bash
# Installing: cmake --install into a throwaway prefix, then the Debian package
# built from a fresh clone (with the working tree's changes laid over it) and
# unpacked into a throwaway root; both are checked file by file and play a
# short script (tests/install/).
set -euo pipefail
cd "$(dirname "$0")/../.."
source tests/suites/lib.sh

build=$(brax_build_dir ordinary)
brax_build ordinary brax brax_icon_files brax_compressed_docs >/dev/null
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cmake --install "$build" --prefix "$work/prefix" >/dev/null
tests/install/check_tree.sh "$work/prefix" bin "$version"

git clone -q . "$work/clone"
# Uncommitted and new files count too, so that the suite tests the tree as it stands.
git ls-files -z --cached --others --exclude-standard |
  tar --null --files-from=- --ignore-failed-read -c 2>/dev/null | tar -x -C "$work/clone"
deb=$("$work/clone/scripts/build-deb.sh" "$work/clone/build-deb")
tests/install/check_package.sh "$deb" "$version"
echo "package: $(basename "$deb"), $(stat -c %s "$deb") bytes"
