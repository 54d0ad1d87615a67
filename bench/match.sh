#!/usr/bin/env bash
# The match benchmark: a seeded 10-minute meadow match (25 participants, arena radius 120,
# the human on autopilot) at fixed 1/60 s frames. Prints the cost of the whole game step per
# frame (mean, p99, worst; from the match start on) and the peak resident memory, beside the
# goals. With --profile it also runs one minute of the same match under callgrind and prints
# the functions where the time goes.
# With --map N the match is played on the N-th authored map instead of the round arena.
#   bench/match.sh [--profile] [--map N]
set -euo pipefail
profile=0
map=0
while [[ $# -gt 0 ]]; do
  case "$1" in
    --profile) profile=1 ;;
    --map) map="$2"; shift ;;
    *) echo "match.sh: unknown argument $1" >&2; exit 2 ;;
  esac
  shift
done
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release --target vantrel >/dev/null
game=build/release/src/main/vantrel
"$game" --headless --seconds 600 --seed 1 --env meadow --map "$map" --autopilot --json 2>/dev/null | python3 -c '
import json, sys
d = json.load(sys.stdin)
rows = [("frame_ms_mean", 0.4), ("frame_ms_p99", 1.5), ("frame_ms_max", 4.0), ("peak_rss_mb", 64.0)]
print("match meadow map=%s seed=1 600 s: %d frames measured, %d captures, %d cuts, %d burns, %d deaths"
      % (d["map"] or "round", d["measured_frames"], d["captures"], d["cuts"], d["burns"], d["deaths"]))
for key, goal in rows:
    print("  %-14s %8.3f   goal <= %-5g %s" % (key, d[key], goal, "ok" if d[key] <= goal else "MISSED"))
'
if [[ "$profile" == 1 ]]; then
  command -v valgrind >/dev/null || { echo "match.sh: --profile needs valgrind" >&2; exit 1; }
  out=$(mktemp -d)
  valgrind --tool=callgrind --callgrind-out-file="$out/callgrind.out" \
    "$game" --headless --seconds 60 --seed 1 --env meadow --map "$map" --autopilot >/dev/null 2>&1
  callgrind_annotate --inclusive=no "$out/callgrind.out" 2>/dev/null | head -n 30
  rm -rf "$out"
fi
