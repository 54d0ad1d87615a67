#!/usr/bin/env bash
# Hostile files in the data folder: what each costs a headless start on the home screen (10 s
# of bots roaming, 1/60 s frames). Each case gets a fresh data folder holding one file:
#   spiky-4000    a recorded territory of 4 000 points alternating between radius 8 and 60
#   points-100k   the same with 100 000 points
#   damaged-10mb  10 MB of records that do not read (about 75 000 of them)
#   fifo          a FIFO named botData
#   deep-json     a settings.json nested 80 000 levels deep (160 KB)
# Prints the worst and mean frame, the log's lines and bytes, the wall time and the exit code
# (124: stopped after 20 s).
#   bench/hostile_input.sh [BUILD_DIR]   (default build/release)
set -uo pipefail
cd "$(dirname "$0")/.."
game="${1:-build/release}/src/main/vantrel"
[[ -x "$game" ]] || { echo "hostile_input.sh: build $game first" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

python3 - "$work" <<'PY'
import math, os, random, sys
root = sys.argv[1]
def folder(name):
    path = os.path.join(root, name)
    os.makedirs(path)
    return path
def spiky(n):
    pts = ["%.3f,%.3f" % ((60 if i % 2 == 0 else 8) * math.cos(2 * math.pi * i / n),
                          (60 if i % 2 == 0 else 8) * math.sin(2 * math.pi * i / n)) for i in range(n)]
    return "3;0,0;" + "#".join(pts)
open(os.path.join(folder("spiky-4000"), "botData"), "w").write(spiky(4000))
open(os.path.join(folder("points-100k"), "botData"), "w").write(spiky(100000))
random.seed(3)
parts, size = [], 0
while size < 10 * 1024 * 1024:
    k = random.randrange(4)
    if k == 0: p = "3;1,2;" + "#".join("%d,x" % i for i in range(random.randrange(1, 40)))
    elif k == 1: p = "garbage" * random.randrange(1, 30)
    elif k == 2: p = "3;;" + "1,1#" * random.randrange(100)
    else: p = "".join(chr(random.randrange(33, 127)) for _ in range(random.randrange(10, 300))).replace("$", "")
    parts.append(p)
    size += len(p) + 1
open(os.path.join(folder("damaged-10mb"), "botData"), "w").write("$".join(parts))
os.mkfifo(os.path.join(folder("fifo"), "botData"))
open(os.path.join(folder("deep-json"), "settings.json"), "w").write("[" * 80000 + "]" * 80000)
PY

printf "%-13s %12s %12s %10s %12s %8s %5s\n" case frame_max_ms frame_mean_ms log_lines log_bytes wall_s exit
for name in spiky-4000 points-100k damaged-10mb fifo deep-json; do
  start=$(date +%s.%N)
  timeout 20 "$game" --headless --home --seconds 10 --seed 1 --json --data-dir "$work/$name" \
    >"$work/$name.json" 2>"$work/$name.log"
  code=$?
  wall=$(python3 -c "import sys; print('%.2f' % ($(date +%s.%N) - $start))")
  frames=$(python3 -c '
import json, sys
try:
    d = json.load(open(sys.argv[1]))
    print("%12.2f %12.3f" % (d["frame_ms_max"], d["frame_ms_mean"]))
except Exception:
    print("%12s %12s" % ("-", "-"))' "$work/$name.json")
  printf "%-13s %s %10d %12d %8s %5d\n" "$name" "$frames" "$(wc -l <"$work/$name.log")" "$(wc -c <"$work/$name.log")" "$wall" "$code"
done
