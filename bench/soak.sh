#!/usr/bin/env bash
# The long soak: more than an hour of program time in the script host
# (`brax --script`), with the memory of the process sampled all along.
# The script plays game after game from the keyboard (and clicks now and
# then), fills the 15-key buffer past its end again and again, and dumps the
# state at intervals, so the figures show the clock, how many tones were
# played and how many the state keeps (at most the last 4096).
#
#   bench/soak.sh [CYCLES]   (default 1900: at least 2 s of program time each)
#
# Prints the RSS samples' figures; exits 1 when the memory of the last
# quarter of the run is more than 1 MiB above that of the first quarter.
set -euo pipefail
cd "$(dirname "$0")/.."
cycles=${1:-1900}
# Memory may move a little with the allocator; a leak of a few bytes a
# poll over millions of polls would be far above this.
allowed_growth_kib=1024
# How often to look at the process's memory.
sample_seconds=0.05

source scripts/builds.sh
# The program as a player builds it (./run.sh play).
brax_build play brax >/dev/null
brax=$(brax_build_dir play)/brax
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The script. Each cycle waits 2 s, throws, picks every place, accepts when
# allowed, answers a play-again question with yes and gives a playing-order
# throw its key; on the board the last two keys do nothing.
{
  echo "# soak: $cycles cycles"
  printf 'key x\nkey 2\ntype AB\nkey Enter\ntype CD\nkey Enter\n'
  for ((i = 1; i <= cycles; i++)); do
    printf 'wait 2000\nkey r\ntype 123456\nkey a\nkey y\nkey x\n'
    if ((i % 10 == 0)); then printf 'click 120 28\nclick 5 5 right\nmove 600 340\n'; fi
    if ((i % 50 == 0)); then
      # Forty keys at one instant: the buffer keeps 15 and drops the rest.
      for ((k = 0; k < 40; k++)); do printf 'wait 0\nkey x\n'; done
    fi
    if ((i % (cycles / 6 > 0 ? cycles / 6 : 1) == 0)); then printf 'state %s/state-%05d.json\n' "$work" "$i"; fi
  done
  printf 'state %s/state-end.json\n' "$work"
} >"$work/soak.script"
echo "soak script: $(wc -l <"$work/soak.script") lines, $(wc -c <"$work/soak.script") bytes"

start=$(date +%s.%N)
"$brax" --script "$work/soak.script" --seed 1 >"$work/out.txt" 2>"$work/err.txt" &
pid=$!
: >"$work/rss.txt"
while kill -0 "$pid" 2>/dev/null; do
  awk '/^VmRSS:/ { print $2 }' "/proc/$pid/status" 2>/dev/null >>"$work/rss.txt" || true
  sleep "$sample_seconds"
done
code=0
wait "$pid" || code=$?
seconds=$(echo "$(date +%s.%N) - $start" | bc)
if [[ $code != 0 ]]; then
  echo "brax --script ended with $code: $(cat "$work/err.txt")"
  exit 1
fi

echo "state dumps (program time, tones played, tones kept):"
for f in "$work"/state-*.json; do
  python3 - "$f" <<'PY'
import json, sys
s = json.load(open(sys.argv[1]))
scores = [p["score"] for p in s["players"][: s["playerCount"]]]
print(f"  {sys.argv[1].rsplit('/', 1)[1]:>22}: {s['clockMs'] / 60000:7.1f} min, {s['tonesPlayed']:8d} tones played, "
      f"{len(s['tones']):5d} kept, scores {scores}")
PY
done

python3 - "$work/rss.txt" "$seconds" "$allowed_growth_kib" <<'PY'
import sys
samples = [int(line) for line in open(sys.argv[1]) if line.strip()]
seconds, allowed = float(sys.argv[2]), int(sys.argv[3])
if len(samples) < 8:
    print(f"only {len(samples)} memory samples: the run was too short to judge")
    sys.exit(1)
quarter = len(samples) // 4
first, last = max(samples[:quarter]), max(samples[-quarter:])
print(f"memory: {len(samples)} samples over {seconds:.1f} s of wall time; RSS first quarter max {first} KiB, "
      f"last quarter max {last} KiB, peak {max(samples)} KiB, growth {last - first} KiB (allowed {allowed})")
sys.exit(0 if last - first <= allowed else 1)
PY
