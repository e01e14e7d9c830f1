#!/usr/bin/env bash
# The unit and end-to-end tests of the ordinary build.
set -euo pipefail
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBRAX_TESTS=ON -DBRAX_WERROR=ON >/dev/null
cmake --build build -j "$(nproc)"
ctest --test-dir build --output-on-failure -j "$(nproc)"
