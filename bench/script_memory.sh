#!/usr/bin/env bash
# The script host's peak memory for the largest scripts it takes (32 MiB):
# a recording of the shortest input lines (a step for every 8 bytes, the most
# a file can hold), and a file of long `type` lines (a step for every
# character, refused once it passes the step limit). Prints the peak resident
# size /usr/bin/time -v reports, and how long each took.
# Usage: bench/script_memory.sh [BRAX]   (default build/brax)
set -euo pipefail
cd "$(dirname "$0")/.."
brax=$(realpath "${1:-build/brax}")
version=$("$brax" --version | cut -d' ' -f2)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

python3 - "$work" "$version" <<'PY'
import sys
work, version = sys.argv[1], sys.argv[2]
header = f"recording 1 {version}\nseed 7\n"
limit = 32 * 1024 * 1024
with open(f"{work}/dense.brax", "w") as f:
    f.write(header + "at 5 up\n" * ((limit - len(header)) // 8))
with open(f"{work}/typing.script", "w") as f:
    f.write(("type " + "a" * 4000 + "\n") * 8000)
PY

for file in dense.brax typing.script; do
  /usr/bin/time -v -o "$work/time.txt" "$brax" --script "$work/$file" >/dev/null 2>&1 || true
  report=$(cat "$work/time.txt")
  peak=$(sed -n 's/.*Maximum resident set size (kbytes): //p' <<<"$report")
  elapsed=$(sed -n 's/.*Elapsed (wall clock) time (h:mm:ss or m:ss): //p' <<<"$report")
  printf '%-14s %8s bytes  peak %7d MB  %s\n' "$file" "$(stat -c %s "$work/$file")" $((peak / 1024)) "$elapsed"
done
