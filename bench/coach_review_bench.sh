#!/usr/bin/env bash
# The review's speed on a long game (the figure in the README): a game of
# two players written as a script, TURNS turns (default 2000) of two
# decisions each (take the 1 and throw five dice, take the 5 and throw four,
# then a bust), replayed headless alone and then reviewed; prints the
# decisions and the review's time per thousand decisions beyond the replay.
# The two-player table is read from the cache (solved first if missing).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/builds.sh
turns=${1:-2000}
brax_build play brax >/dev/null
brax=$(brax_build_dir play)/brax
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
script=$work/long.brax
{
  printf 'key x\ntype 2\ntype ANN\nkey Enter\ntype BOB\nkey Enter\nrandom 0.98 0.46\n'
  printf 'key Space\nkey Space\nkey Space\nkey Space\n'
  for ((t = 0; t < turns; t++)); do
    printf 'random 0.09 0.28 0.28 0.46 0.65 0.98\nkey r\nkey 1\n'
    printf 'random 0.83 0.28 0.28 0.46 0.65\nkey r\nkey 5\n'
    printf 'random 0.28 0.28 0.46 0.65\nkey r\n'
  done
} >"$script"
"$brax" --review "$script" >/dev/null  # the table into its cache, once
seconds() { local start end; start=$(date +%s.%N); "$@" >/dev/null; end=$(date +%s.%N); awk -v a="$start" -v b="$end" 'BEGIN { print b - a }'; }
replay=$(seconds "$brax" --script "$script")
review=$(seconds "$brax" --review "$script")
# One line a decision in the text, marked MISTAKE or indented.
decisions=$("$brax" --review "$script" | grep -c -E '^(MISTAKE |        )')
printf 'turns %d, decisions %d\n' "$turns" "$decisions"
printf 'replay alone %.3f s, review %.3f s (replay, table read and valuation)\n' "$replay" "$review"
awk -v r="$review" -v p="$replay" -v d="$decisions" \
  'BEGIN { printf "review per thousand decisions: %.3f s in all, %.3f s beyond the replay\n", r * 1000 / d, (r - p) * 1000 / d }'
