#!/usr/bin/env bash
# The browser build beside the native one on this machine: the mean frame cost of the same
# seeded 60-s autopilot match (fixed 1/60-s steps, costs from the match's start; the headless
# --json fields) natively and in headless Chromium, and the browser's cold start (navigation to
# the first home frame, median of 5 fresh profiles). Goals: web <= 2x native, cold start <= 1.5 s.
# - The ratio compares like with like: the simulation alone (the page's ?stats=1&draw=0), its
#   steps taken back to back on both sides (the page takes as many as fit in 12 ms of each browser
#   frame), median of RUNS runs each. Both sides must play the same match: their summaries are
#   compared field by field, frame costs aside.
# - Also printed: one step a browser frame (&paced=1, the match at its own pace: each step comes
#   after ~16 ms of idling and finds the caches cold), and ?stats=1, which draws every frame
#   through WebGL, beside the native run drawing off-screen.
#   bench/web_vs_native.sh [SECONDS] [SEED] [RUNS]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
seed="${2:-1}"
runs="${3:-5}"
scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release --target vantrel >/dev/null
scripts/web.sh --build | grep "download"
(cd tests/web && npm ci --no-audit --no-fund --loglevel=error >/dev/null)
game=build/release/src/main/vantrel
native="["
for ((i = 0; i < runs; ++i)); do
  native+="$("$game" --headless --seconds "$seconds" --seed "$seed" --autopilot --json 2>/dev/null),"
done
native="${native%,}]"
native_drawn=$("$game" --headless --seconds "$seconds" --seed "$seed" --autopilot --render-stats --json 2>/dev/null || echo '{}')
web=$(node tests/web/bench.mjs "$seconds" "$seed" 5 "$runs")
python3 - "$native" "$native_drawn" "$web" <<'PY'
import json, statistics, sys
natives, drawn, web = (json.loads(a) for a in sys.argv[1:4])
undrawn = web["stats_undrawn"]
TIMING = {"frame_ms_mean", "frame_ms_p99", "frame_ms_max", "fps_wall", "peak_rss_mb", "startup_ms"}
def match(summary):
    return {k: v for k, v in summary.items() if k not in TIMING}
def median(runs):
    return statistics.median(r["frame_ms_mean"] for r in runs)
def listed(runs):
    return ", ".join("%.3f" % r["frame_ms_mean"] for r in runs)
native = natives[0]
same = all(match(r) == match(native) for r in natives + undrawn + [web["stats"], web["stats_paced"]])
print("match seed=%s %s s: native %d frames measured, web %d (captures %d / %d); same match on both: %s"
      % (native["seed"], native["seconds"], native["measured_frames"], undrawn[0]["measured_frames"], native["captures"],
         undrawn[0]["captures"], "yes" if same else "NO"))
n, u = median(natives), median(undrawn)
print("  native frame_ms_mean            %8.3f  (simulation only, as headless runs; median of %s)" % (n, listed(natives)))
if "frame_ms_mean" in drawn:
    print("  native + off-screen draw        %8.3f  (--render-stats: every frame drawn on Mesa)" % drawn["frame_ms_mean"])
print("  web frame_ms_mean, not drawn    %8.3f  (simulation only, ?stats=1&draw=0; median of %s)" % (u, listed(undrawn)))
print("  web, not drawn, one step a frame%8.3f  (&paced=1: each step after ~16 ms idle)" % web["stats_paced"]["frame_ms_mean"])
print("  web frame_ms_mean, drawn        %8.3f  (simulation + WebGL draw calls, ?stats=1)" % web["stats"]["frame_ms_mean"])
ratio = u / n
print("  ratio web / native (simulation) %8.2f  goal <= 2   %s" % (ratio, "ok" if ratio <= 2 and same else "MISSED"))
if "frame_ms_mean" in drawn:
    print("  ratio web / native (drawn)      %8.2f" % (web["stats"]["frame_ms_mean"] / drawn["frame_ms_mean"]))
cold = statistics.median(web["cold_start_ms"])
print("  cold start to first home frame  %8.0f ms (median of %s)  goal <= 1500   %s"
      % (cold, ", ".join("%.0f" % c for c in web["cold_start_ms"]), "ok" if cold <= 1500 else "MISSED"))
PY
