#!/usr/bin/env bash
# Nothing breaks it: random play of whole programs with the invariants looked
# at every poll, the two fuzzers for a fixed time, all under AddressSanitizer
# and UndefinedBehaviorSanitizer (clang), and the real window treated roughly
# under a virtual X server, as built for release and under the sanitizers.
#   BRAX_RANDOM_SEED   the random-play seed (default 1; printed with the figures)
#   BRAX_PLAY_SECONDS  its wall-time budget (default 20)
#   BRAX_FUZZ_SECONDS  each fuzzer's time (default 30)
set -euo pipefail
seed=${BRAX_RANDOM_SEED:-1}
play_seconds=${BRAX_PLAY_SECONDS:-20}
fuzz_seconds=${BRAX_FUZZ_SECONDS:-30}
status=0

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

echo "--- building with clang, the sanitizers and the fuzzers (build-fuzz)"
CC=clang CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DBRAX_SANITIZE=ON -DBRAX_FUZZ=ON -DBRAX_RANDOM_PLAY=ON -DBRAX_TESTS=OFF -DBRAX_WERROR=ON >/dev/null
cmake --build build-fuzz -j "$(nproc)" --target brax_random_play brax_fuzz_script_reader brax_fuzz_program

echo "--- random play: seed $seed, $play_seconds s"
build-fuzz/tools/random_play/brax_random_play --seed "$seed" --seconds "$play_seconds" --check-replay 3 \
  --out build-fuzz/random-play-reproducers || status=1

# Each fuzzer starts from the committed seeds and keeps what it finds in a
# working corpus of its own; a crash leaves its input in build-fuzz/artifacts.
mkdir -p build-fuzz/artifacts
for target in script_reader program; do
  echo "--- fuzzing $target for $fuzz_seconds s"
  corpus=build-fuzz/corpus/$target
  mkdir -p "$corpus"
  log=build-fuzz/fuzz-$target.log
  if build-fuzz/brax_fuzz_$target -max_total_time="$fuzz_seconds" -print_final_stats=1 -timeout=60 \
    -rss_limit_mb=4096 -artifact_prefix=build-fuzz/artifacts/"$target"- \
    "$corpus" "tools/fuzz/corpus/$target" >"$log" 2>&1; then
    grep -E '^stat::(number_of_executed_units|average_exec_per_sec|new_units_added)' "$log" | sed 's/^/  /' || true
    grep -E '^#[0-9]+[[:space:]]+DONE' "$log" | tail -n 1 | sed 's/^/  /' || true
  else
    tail -n 40 "$log"
    echo "  the $target fuzzer failed; its input is in build-fuzz/artifacts (make it a test in tests/robustness)"
    status=1
  fi
done

# The X servers run with -noreset: one that resets when its last client
# leaves (between two cases) refuses a window opened meanwhile.
echo "--- the window treated roughly (build-robust, under Xvfb)"
cmake -S . -B build-robust -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBRAX_TESTS=ON -DBRAX_WERROR=ON >/dev/null
cmake --build build-robust -j "$(nproc)" --target brax window_close window_compare
xvfb-run -a -s "-screen 0 1920x1200x24 -nolisten tcp -noreset" tests/robustness/hostile_window.sh build-robust || status=1

echo "--- the window treated roughly under the sanitizers (build-sanitize, under Xvfb)"
cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=Debug -DBRAX_SANITIZE=ON -DBRAX_TESTS=ON -DBRAX_WERROR=ON >/dev/null
cmake --build build-sanitize -j "$(nproc)" --target brax window_close window_compare
(
  source tests/window/sanitizer_options.sh
  BRAX_END_DEADLINE_S=20 xvfb-run -a -s "-screen 0 1920x1200x24 -nolisten tcp -noreset" \
    tests/robustness/hostile_window.sh build-sanitize
) || status=1

exit $status
