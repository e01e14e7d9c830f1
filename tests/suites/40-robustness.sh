#!/usr/bin/env bash
# Nothing breaks it: random play of whole programs with the invariants looked
# at every poll, the three fuzzers for a fixed time, all under AddressSanitizer
# and UndefinedBehaviorSanitizer (clang, build-fuzz), and the real window
# treated roughly under a virtual X server, as built for release (build) and
# under the sanitizers (build-sanitize). The six share nothing and each keeps
# to one core or a window of its own, so they run side by side.
#   BRAX_RANDOM_SEED   the random-play seed (default 1; printed with the figures)
#   BRAX_PLAY_SECONDS  its wall-time budget (default 20)
#   BRAX_FUZZ_SECONDS  each fuzzer's time (default 30)
set -euo pipefail
cd "$(dirname "$0")/../.."
source tests/suites/lib.sh
seed=${BRAX_RANDOM_SEED:-1}
play_seconds=${BRAX_PLAY_SECONDS:-20}
fuzz_seconds=${BRAX_FUZZ_SECONDS:-30}
fuzz_dir=$(brax_build_dir fuzz)
window_targets=(brax window_close window_compare)

echo "--- building with clang, the sanitizers and the fuzzers (build-fuzz), and the windows (build, build-sanitize)"
brax_build fuzz "${fuzz_targets[@]}"
brax_build ordinary "${window_targets[@]}"
brax_build sanitize "${window_targets[@]}"

random_play() {
  echo "--- random play: seed $seed, $play_seconds s"
  use_sanitizer_options
  "$fuzz_dir"/tools/random_play/brax_random_play --seed "$seed" --seconds "$play_seconds" --check-replay 3 \
    --out "$fuzz_dir"/random-play-reproducers
}

# Each fuzzer starts from the committed seeds and keeps what it finds in a
# working corpus of its own; a crash leaves its input in build-fuzz/artifacts.
fuzz() {  # fuzz TARGET
  local target=$1
  echo "--- fuzzing $target for $fuzz_seconds s"
  use_sanitizer_options
  local corpus=$fuzz_dir/corpus/$target log=$fuzz_dir/fuzz-$target.log
  mkdir -p "$corpus" "$fuzz_dir"/artifacts
  if "$fuzz_dir/brax_fuzz_$target" -max_total_time="$fuzz_seconds" -print_final_stats=1 -timeout=60 \
    -rss_limit_mb=4096 -artifact_prefix="$fuzz_dir/artifacts/$target-" \
    "$corpus" "tools/fuzz/corpus/$target" >"$log" 2>&1; then
    grep -E '^stat::(number_of_executed_units|average_exec_per_sec|new_units_added)' "$log" | sed 's/^/  /' || true
    grep -E '^#[0-9]+[[:space:]]+DONE' "$log" | tail -n 1 | sed 's/^/  /' || true
  else
    tail -n 40 "$log"
    echo "  the $target fuzzer failed; its input is in $fuzz_dir/artifacts (make it a test in tests/robustness)"
    return 1
  fi
}
fuzz_script_reader() { fuzz script_reader; }
fuzz_program() { fuzz program; }
fuzz_room_message() { fuzz room_message; }

released_window() {
  echo "--- the window treated roughly (build, under Xvfb)"
  with_xvfb tests/robustness/hostile_window.sh "$(brax_build_dir ordinary)"
}
sanitized_window() {
  echo "--- the window treated roughly under the sanitizers (build-sanitize, under Xvfb)"
  use_window_sanitizer_options
  BRAX_END_DEADLINE_S=20 with_xvfb tests/robustness/hostile_window.sh "$(brax_build_dir sanitize)"
}

side_by_side random_play fuzz_script_reader fuzz_program fuzz_room_message released_window sanitized_window
