// Triangulate/<n>: ear clipping of a captured territory's outline of n vertices (126, 500,
// 2 000, 5 000; bench/data), the step that dominates every zone rebuild. Buffers are reused
// between calls, as a zone's rebuild reuses them. The peer, mapbox earcut, runs from Python:
// bench/triangulation.sh prints both and their ratio.
#include <benchmark/benchmark.h>

#include <vector>

#include "GeometryOutlines.h"
#include "geometry/EarClipper.h"

namespace {

void Triangulate(benchmark::State& state) {
  const std::vector<Vec2> outline = LoadBenchOutline(size_t(state.range(0)));
  if (outline.empty()) {
    state.SkipWithError("outline file missing (bench/data, vantrel_outline_tool)");
    return;
  }
  EarClipper clipper;
  std::vector<uint32_t> triangles;
  triangles.reserve(3 * outline.size());
  for (auto _ : state) {
    triangles.clear();
    clipper.Triangulate(outline, triangles);
    benchmark::DoNotOptimize(triangles.data());
    benchmark::ClobberMemory();
  }
  state.counters["triangles"] = double(triangles.size() / 3);
}

}  // namespace

BENCHMARK(Triangulate)->Arg(126)->Arg(500)->Arg(2000)->Arg(5000)->Unit(benchmark::kMicrosecond);
