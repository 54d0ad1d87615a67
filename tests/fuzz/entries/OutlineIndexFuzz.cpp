// The outline index on any outline and query points; for plausible coordinates it answers as
// the brute-force even-odd test does, and a line query from inside hits at its start.
#include "FuzzSupport.h"
#include "FuzzTargets.h"
#include "geometry/MeshUtils.h"
#include "geometry/OutlineIndex.h"

int FuzzOutlineIndex(const uint8_t* data, size_t size) {
  FuzzQuiet();
  FuzzReader in(data, size);
  const size_t count = in.Byte() + size_t(in.Byte() & 3) * 256;
  const std::vector<Vec2> outline = in.Points(count);
  const std::vector<Vec2> queries = in.Points(64);
  const bool checked = AllPlausible(outline) && AllPlausible(queries);
  OutlineIndex index;
  index.Build(outline);
  for (size_t i = 0; i < queries.size(); ++i) {
    const Vec2 p = queries[i];
    const bool inside = index.IsInside(p);
    if (checked) FUZZ_CHECK(inside == MeshUtils::IsPointInside(p, outline));
    if (i + 1 < queries.size()) {
      Vec2 hit{0.0f};
      const bool any = index.FirstHit(p, queries[i + 1], hit);
      if (checked && inside) FUZZ_CHECK(any && hit == p);
    }
  }
  return 0;
}
