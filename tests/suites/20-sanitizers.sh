#!/usr/bin/env bash
# The same tests built with AddressSanitizer and UndefinedBehaviorSanitizer
# (build-sanitize), which builds everything the later suites run from it.
set -euo pipefail
cd "$(dirname "$0")/../.."
source tests/suites/lib.sh
brax_build sanitize
use_sanitizer_options
ctest --test-dir "$(brax_build_dir sanitize)" --output-on-failure -j "$(nproc)"
