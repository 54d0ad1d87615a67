#!/usr/bin/env bash
# Our ear clipping beside mapbox earcut on the same captured-territory outlines (bench/data:
# 126, 500, 2 000 and 5 000 vertices), one line per size:
#   triangulate n=<vertices> ours_us=<x> earcut_us=<y> ratio=<x/y>
# Ours: vantrel_bench's Triangulate/<n> (Google Benchmark, buffers reused between calls).
# Earcut: Debian's python3-mapbox-earcut, the C++ earcut.hpp under a Python binding, timed by
# bench/earcut_triangulation.py with the binding's own per-call cost taken off.
#   bench/triangulation.sh [build-dir]        (default build/bench; scripts/install-deps.sh --bench first)
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build/bench}"

cmake --preset bench -B "$build" >/dev/null
cmake --build "$build" --target vantrel_bench >/dev/null
json="$(mktemp)"
trap 'rm -f "$json"' EXIT
"$build/bench/vantrel_bench" --benchmark_filter='^Triangulate/' --benchmark_format=json \
  --benchmark_repetitions=5 --benchmark_report_aggregates_only=true >"$json"

# The first python3 on the PATH that has the binding (a pyenv or venv python may not).
python=""
while read -r candidate; do
  if "$candidate" -c 'import mapbox_earcut, numpy' 2>/dev/null; then
    python="$candidate"
    break
  fi
done < <(type -ap python3)
if [[ -z "$python" ]]; then
  echo "triangulation.sh: no python3 with mapbox_earcut and numpy (scripts/install-deps.sh --bench)" >&2
  exit 1
fi
"$python" bench/earcut_triangulation.py bench/data "$json"
