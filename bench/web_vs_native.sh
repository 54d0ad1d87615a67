#!/usr/bin/env bash
# The browser build beside the native one on this machine: the mean frame cost of the same
# seeded 60-s autopilot match (fixed 1/60-s steps, costs from the match's start; the headless
# --json fields) natively and in headless Chromium (the page's ?stats=1&draw=0, the simulation
# alone as headless runs measure it; and ?stats=1, which also draws every frame through WebGL,
# beside the native run drawing off-screen), and the browser's cold start (navigation to the first
# home frame, median of 5 fresh profiles). Goals: web <= 2x native, cold start <= 1.5 s.
#   bench/web_vs_native.sh [SECONDS] [SEED]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
seed="${2:-1}"
scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release --target vantrel >/dev/null
scripts/web.sh --build | grep "download"
(cd tests/web && npm ci --no-audit --no-fund --loglevel=error >/dev/null)
game=build/release/src/main/vantrel
native=$("$game" --headless --seconds "$seconds" --seed "$seed" --autopilot --json 2>/dev/null)
native_drawn=$("$game" --headless --seconds "$seconds" --seed "$seed" --autopilot --render-stats --json 2>/dev/null || echo '{}')
web=$(node tests/web/bench.mjs "$seconds" "$seed" 5)
python3 - "$native" "$native_drawn" "$web" <<'PY'
import json, statistics, sys
native, drawn, web = (json.loads(a) for a in sys.argv[1:4])
w = web["stats"]
print("match seed=%s %s s: native %d frames measured, web %d (captures %d / %d)"
      % (native["seed"], native["seconds"], native["measured_frames"], w["measured_frames"], native["captures"], w["captures"]))
print("  native frame_ms_mean            %8.3f  (simulation only, as headless runs)" % native["frame_ms_mean"])
if "frame_ms_mean" in drawn:
    print("  native + off-screen draw        %8.3f  (--render-stats: every frame drawn on Mesa)" % drawn["frame_ms_mean"])
u = web["stats_undrawn"]
print("  web frame_ms_mean, not drawn    %8.3f  (simulation only, ?stats=1&draw=0)" % u["frame_ms_mean"])
print("  web frame_ms_mean, drawn        %8.3f  (simulation + WebGL draw calls, ?stats=1)" % w["frame_ms_mean"])
ratio = u["frame_ms_mean"] / native["frame_ms_mean"]
print("  ratio web / native (simulation) %8.2f  goal <= 2   %s" % (ratio, "ok" if ratio <= 2 else "MISSED"))
if "frame_ms_mean" in drawn:
    print("  ratio web / native (drawn)      %8.2f" % (w["frame_ms_mean"] / drawn["frame_ms_mean"]))
cold = statistics.median(web["cold_start_ms"])
print("  cold start to first home frame  %8.0f ms (median of %s)  goal <= 1500   %s"
      % (cold, ", ".join("%.0f" % c for c in web["cold_start_ms"]), "ok" if cold <= 1500 else "MISSED"))
PY
