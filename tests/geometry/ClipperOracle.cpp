/*
 * Turns float outlines into Clipper's integer paths, runs the boolean or offset there, and divides
 * areas by the scale squared to return to arena units. Results stay as flat lists of rings in
 * which the sign of the area tells outer rings from holes, and the piece queries rebuild the
 * pieces from that.
 */
#include "ClipperOracle.h"

#include <algorithm>
#include <cmath>

using namespace ClipperLib;

namespace ClipperOracle {
Path ToPath(std::span<const Vec2> outline) {
  Path path;
  path.reserve(outline.size());
  // Rounds to the nearest step, also for negative values: 1.23456 becomes 12346.
  for (const Vec2& p : outline) path.emplace_back(cInt(std::llround(p.x * kScale)), cInt(std::llround(p.y * kScale)));
  return path;
}

double Area(const Paths& paths) {
  double sum = 0.0;
  for (const Path& p : paths) sum += ClipperLib::Area(p);
  return sum / (kScale * kScale);
}

Paths Union(std::span<const Vec2> a, std::span<const Vec2> b) {
  Clipper c;
  c.AddPath(ToPath(a), ptSubject, true);
  c.AddPath(ToPath(b), ptClip, true);
  Paths out;
  c.Execute(ctUnion, out, pftNonZero, pftNonZero);
  return out;
}

Paths Difference(const Paths& subject, const Paths& clip) {
  Clipper c;
  c.AddPaths(subject, ptSubject, true);
  c.AddPaths(clip, ptClip, true);
  Paths out;
  c.Execute(ctDifference, out, pftNonZero, pftNonZero);
  return out;
}

Paths Difference(std::span<const Vec2> subject, const Paths& clip) { return Difference(Paths{ToPath(subject)}, clip); }

Paths Band(std::span<const Vec2> path, double halfWidth) {
  ClipperOffset offset;
  offset.AddPath(ToPath(path), jtRound, etOpenRound);
  Paths out;
  offset.Execute(out, halfWidth * kScale);
  return out;
}

double AreaOfPieceHolding(const Paths& paths, Vec2 p) {
  const IntPoint q(cInt(std::llround(p.x * kScale)), cInt(std::llround(p.y * kScale)));
  // Outer rings have positive area (Clipper's output orientation); a hole belongs to the
  // outer ring that contains its first point.
  for (const Path& outer : paths) {
    // PointInPolygon gives 0 outside, 1 inside and -1 on the border, so a point on the outer edge
    // counts as held.
    if (ClipperLib::Area(outer) <= 0.0 || PointInPolygon(q, outer) == 0) continue;
    double area = ClipperLib::Area(outer);
    bool inHole = false;
    for (const Path& hole : paths) {
      if (ClipperLib::Area(hole) >= 0.0 || PointInPolygon(hole[0], outer) == 0) continue;
      area += ClipperLib::Area(hole);
      if (PointInPolygon(q, hole) == 1) inHole = true;
    }
    // Goes on instead of returning 0, since another outer ring lying inside the hole may hold p.
    if (inHole) continue;
    return area / (kScale * kScale);
  }
  return 0.0;
}

double LargestPieceArea(const Paths& paths) {
  double best = 0.0;
  for (const Path& outer : paths) {
    if (ClipperLib::Area(outer) <= 0.0) continue;
    // Holes come off before the comparison: a ring of 100 with a hole of 60 counts as 40 and loses
    // to a solid 50.
    double area = ClipperLib::Area(outer);
    for (const Path& hole : paths)
      if (ClipperLib::Area(hole) < 0.0 && PointInPolygon(hole[0], outer) != 0) area += ClipperLib::Area(hole);
    best = std::max(best, area);
  }
  return best / (kScale * kScale);
}
}  // namespace ClipperOracle
