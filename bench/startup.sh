#!/usr/bin/env bash
# Start-up benchmark: the median of 5 cold starts of the release build, each in a fresh data
# folder. Headless: process start to the first home frame built (startup_ms, goal <= 300 ms).
# In a window (SDL's offscreen driver where there is no display): when the loading screen is
# drawn (goal <= 100 ms) and the first home frame (goal <= 300 ms).
#   bench/startup.sh
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release --target vantrel >/dev/null
game=build/release/src/main/vantrel
runs=5
median() { python3 -c 'import sys, statistics; print("%.1f" % statistics.median(float(x) for x in sys.argv[1:]))' "$@"; }
field() { python3 -c 'import json, sys; print(json.load(sys.stdin)[sys.argv[1]])' "$1"; }

headless=()
for _ in $(seq "$runs"); do
  dir=$(mktemp -d)
  headless+=("$("$game" --headless --home --seconds 0.1 --data-dir "$dir" --json 2>/dev/null | field startup_ms)")
  rm -rf "$dir"
done
echo "startup headless: median of $runs cold starts $(median "${headless[@]}") ms (goal <= 300)"

driver=()
[[ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]] && driver=(env SDL_VIDEODRIVER=offscreen)
loading=() home=()
for _ in $(seq "$runs"); do
  dir=$(mktemp -d)
  if out=$("${driver[@]}" "$game" --startup-times --data-dir "$dir" 2>/dev/null); then
    loading+=("$(echo "$out" | field loading_ms)")
    home+=("$(echo "$out" | field startup_ms)")
  fi
  rm -rf "$dir"
done
if ((${#home[@]} == 0)); then
  echo "startup window: no window could be opened here"
else
  echo "startup window:   median of ${#home[@]} cold starts: loading screen $(median "${loading[@]}") ms (goal <= 100)," \
       "first home frame $(median "${home[@]}") ms (goal <= 300)"
fi
