/*
 * Measures outlines by turning them into Clipper's integer paths, combining them under the
 * even-odd rule and scaling the resulting areas back to square units. Measure holds each outline
 * against the ground, if there is one, and against each later outline, and keeps the largest
 * figures. No state is kept between calls.
 */
#include "support/TerritoryInvariant.h"

#include <polyclipping/clipper.hpp>

#include <algorithm>
#include <cmath>

using namespace ClipperLib;

namespace TerritoryInvariant {
namespace {
constexpr double kScale = 1e5;  // Clipper's integer grid: 1e-5 arena units, below float rounding here

Path ToPath(std::span<const Vec2> outline) {
  Path path;
  path.reserve(outline.size());
  for (const Vec2& p : outline) path.emplace_back(cInt(std::llround(p.x * kScale)), cInt(std::llround(p.y * kScale)));
  return path;
}

double AreaOf(const Paths& paths) {
  double sum = 0.0;
  // Areas are signed and holes run against their outer ring, so the plain sum subtracts them: a 4
  // by 4 square with a 2 by 2 hole gives 12. The sign may be dropped only after summing.
  for (const Path& p : paths) sum += ClipperLib::Area(p);
  return std::fabs(sum) / (kScale * kScale);
}

// Clipper's even-odd region of one outline, as outer rings and holes.
Paths Filled(std::span<const Vec2> outline) {
  Paths out;
  SimplifyPolygon(ToPath(outline), out, pftEvenOdd);
  return out;
}

double Boolean(ClipType type, std::span<const Vec2> a, std::span<const Vec2> b) {
  // Under three points there is no area: nothing is shared, and a difference leaves all of a.
  if (a.size() < 3 || b.size() < 3) return type == ctDifference && a.size() >= 3 ? Area(a) : 0.0;
  Clipper c;
  c.AddPath(ToPath(a), ptSubject, true);
  c.AddPath(ToPath(b), ptClip, true);
  Paths out;
  c.Execute(type, out, pftEvenOdd, pftEvenOdd);
  return AreaOf(out);
}

// Both outlines must have points, since s[0] is read; OverlapArea checks that first. Boxes that
// only touch count as meeting.
bool BoxesMeet(std::span<const Vec2> a, std::span<const Vec2> b) {
  auto box = [](std::span<const Vec2> s, Vec2& lo, Vec2& hi) {
    lo = hi = s[0];
    for (const Vec2& p : s) {
      lo = glm::min(lo, p);
      hi = glm::max(hi, p);
    }
  };
  Vec2 aLo, aHi, bLo, bHi;
  box(a, aLo, aHi);
  box(b, bLo, bHi);
  return !(aHi.x < bLo.x || bHi.x < aLo.x || aHi.y < bLo.y || bHi.y < aLo.y);
}
}  // namespace

double Area(std::span<const Vec2> outline) { return outline.size() < 3 ? 0.0 : AreaOf(Filled(outline)); }

double OverlapArea(std::span<const Vec2> a, std::span<const Vec2> b) {
  if (a.size() < 3 || b.size() < 3 || !BoxesMeet(a, b)) return 0.0;
  return Boolean(ctIntersection, a, b);
}

double OutsideArea(std::span<const Vec2> zone, std::span<const Vec2> ground) { return Boolean(ctDifference, zone, ground); }

Worst Measure(const std::vector<std::span<const Vec2>>& outlines, std::span<const Vec2> ground) {
  Worst w;
  for (size_t i = 0; i < outlines.size(); ++i) {
    if (!ground.empty()) w.outside = std::max(w.outside, OutsideArea(outlines[i], ground));
    for (size_t j = i + 1; j < outlines.size(); ++j) {
      ++w.pairsChecked;
      const double o = OverlapArea(outlines[i], outlines[j]);
      // The strict comparison leaves overlapPair empty when nothing overlaps.
      if (o > w.overlap) {
        w.overlap = o;
        w.overlapPair = std::to_string(i) + " and " + std::to_string(j);
      }
    }
  }
  return w;
}
}  // namespace TerritoryInvariant
