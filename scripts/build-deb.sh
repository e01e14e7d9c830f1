#!/usr/bin/env bash
# Builds the Debian package from this tree with CPack:
#   scripts/build-deb.sh [BUILD_DIR]     (default: build-deb in the tree)
# and prints the path of the .deb it made (brax_VERSION_ARCH.deb in BUILD_DIR).
# The program goes to /usr/games, as Debian keeps its games; it is compiled
# with Debian's hardening flags (dpkg-buildflags), and only what the package
# holds is built (no tests, no tools but the icon maker).
set -euo pipefail
dir=$(realpath -m "${1:-$(dirname "$0")/../build-deb}")
cd "$(dirname "$0")/.."
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBRAX_TESTS=OFF -DCMAKE_INSTALL_BINDIR=games \
  -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON \
  -DCMAKE_CXX_FLAGS="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)" \
  -DCMAKE_C_FLAGS="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CFLAGS)" \
  -DCMAKE_EXE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)" >/dev/null
cmake --build "$dir" -j "$(nproc)" --target brax brax_icon_files brax_compressed_docs >/dev/null
# CPack's own note that it looks up the dependencies is not worth showing.
(cd "$dir" && cpack -G DEB 2>&1 >/dev/null | { grep -v 'CPackDeb: - Generating dependency list' >&2 || true; })
ls "$dir"/brax_*.deb
