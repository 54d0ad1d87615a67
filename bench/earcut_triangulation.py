"""Mapbox earcut (Debian's python3-mapbox-earcut: the C++ earcut.hpp under a Python binding)
on the captured-territory outlines of bench/data, beside our ear clipper's times from
vantrel_bench's JSON output. Called by bench/triangulation.sh.

Earcut's time per call excludes the Python side as far as it can be measured: each outline is
triangulated many times in a timeit loop (the median of five repeats, as ours is the median of
five Google Benchmark repetitions), and the same loop on a
3-vertex outline, whose triangulation costs next to nothing, is taken off as the cost of the
call itself (argument conversion, result array).

    earcut_triangulation.py <data-dir> <vantrel_bench-json>
"""
import json
import sys
import timeit

import mapbox_earcut
import numpy as np


def load(path):
    return np.loadtxt(path, dtype=np.float32).reshape(-1, 2)


def per_call_us(verts):
    rings = np.array([len(verts)], dtype=np.uint32)
    call = lambda: mapbox_earcut.triangulate_float32(verts, rings)
    number = 10
    while timeit.timeit(call, number=number) < 0.2:
        number *= 2
    # The median of the repeats, as for ours.
    times = sorted(timeit.repeat(call, number=number, repeat=5))
    return times[len(times) // 2] / number * 1e6


def main():
    data_dir, ours_json = sys.argv[1], sys.argv[2]
    ours = {}
    with open(ours_json) as f:
        for b in json.load(f)["benchmarks"]:
            name = b["name"]
            if not name.startswith("Triangulate/"):
                continue
            # With repetitions the median stands for the benchmark, else the single run.
            aggregate = b.get("aggregate_name")
            if aggregate not in (None, "median"):
                continue
            scale = {"ns": 1e-3, "us": 1.0, "ms": 1e3, "s": 1e6}[b["time_unit"]]
            ours[int(b.get("run_name", name).split("/")[1])] = b["real_time"] * scale
    overhead = per_call_us(np.array([[0, 0], [1, 0], [0, 1]], dtype=np.float32))
    for n in sorted(ours):
        verts = load(f"{data_dir}/outline_{n}.txt")
        if len(verts) != n:
            sys.exit(f"outline_{n}.txt holds {len(verts)} vertices")
        earcut = per_call_us(verts) - overhead
        print(f"triangulate n={n} ours_us={ours[n]:.2f} earcut_us={earcut:.2f} ratio={ours[n] / earcut:.3f}")
    print(f"(earcut call overhead taken off: {overhead:.2f} us)")


if __name__ == "__main__":
    main()
