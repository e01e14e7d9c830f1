#!/usr/bin/env bash
# The unit and end-to-end tests of the ordinary build (build/), which builds
# everything the later suites run from it.
set -euo pipefail
cd "$(dirname "$0")/../.."
source tests/suites/lib.sh
brax_build ordinary
ctest --test-dir "$(brax_build_dir ordinary)" --output-on-failure -j "$(nproc)"
