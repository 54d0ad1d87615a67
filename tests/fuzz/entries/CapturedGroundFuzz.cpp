// A capture taking its ground from any territory: whatever the outlines, the territory stays a
// territory. For outlines a match can produce the answer is also checked against Clipper's
// areas (filled even-odd, as the colliders fill them):
//   - Cut: the kept ground is ground the victim had, shares no more with the capture than two
//     territories may share (1e-3 units², as the match invariant allows, plus what float
//     rounding of the crossings moves far out of the arena), and is smaller (up to that rounding);
//   - Emptied: what the victim had outside the capture is dust or a sliver along its edges;
//   - None: the outline is as it was, and unless the refusal was logged nothing was shared;
//   - Emptied and None leave the outline and its revision alone.
// Two kinds of input are known faults of the cut, for which only the territory checks hold
// until they are fixed:
//   - a capture whose outline meets itself on or inside the victim's ground (the walk along
//     the capture does not turn where it crosses itself: shared ground is left, or ground
//     outside the capture lost);
//   - a victim whose outline meets itself anywhere (a repeated vertex, a spike, edges along or
//     across each other): a loop it folds over, a hole of its even-odd ground, can come back
//     as ground, and a mere touch can be answered Cut.
#include <algorithm>
#include <cmath>
#include <limits>

#include "FuzzSupport.h"
#include "FuzzTargets.h"
#include "GeometryChecks.h"
#include "geometry/CapturedGround.h"
#include "geometry/MeshUtils.h"
#include "support/TerritoryInvariant.h"

namespace {
// What two territories may share, and a cut may add outside the victim's old ground, in
// rounding (arena units²).
constexpr double kShared = 1e-3;
// The cut decides crossings as if the capture were grown this much (arena units): a victim
// whose edges run that close inside the capture's all round counts as covered.
constexpr double kCutMargin = 1e-4;

double Perimeter(const std::vector<Vec2>& outline) {
  double length = 0.0;
  for (size_t i = 0, n = outline.size(); i < n; ++i) length += glm::distance(outline[i], outline[(i + 1) % n]);
  return length;
}

struct DPoint {
  double x, y;
};

double Orient(DPoint a, DPoint b, DPoint c) { return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x); }

bool OnSegment(DPoint p, DPoint a, DPoint b) {
  return Orient(a, b, p) == 0.0 && std::min(a.x, b.x) <= p.x && p.x <= std::max(a.x, b.x) &&
         std::min(a.y, b.y) <= p.y && p.y <= std::max(a.y, b.y);
}

double DistanceSq(DPoint p, DPoint a, DPoint b) {
  const double dx = b.x - a.x, dy = b.y - a.y, len = dx * dx + dy * dy;
  const double t = len > 0.0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / len, 0.0, 1.0) : 0.0;
  const double ex = a.x + dx * t - p.x, ey = a.y + dy * t - p.y;
  return ex * ex + ey * ey;
}

// A stretch where the outline meets itself other than at the joint of two neighbouring edges:
// a crossing or a vertex on another edge (a point: from == to), edges running along each
// other, a spike folding back over its edge.
struct Meeting {
  DPoint from, to;
};

std::vector<Meeting> SelfMeetings(const std::vector<Vec2>& outline) {
  std::vector<Meeting> at;
  const size_t n = outline.size();
  auto point = [&](size_t i) { return DPoint{outline[i % n].x, outline[i % n].y}; };
  for (size_t i = 0; i < n; ++i) {
    const DPoint a = point(i), b = point(i + 1), c = point(i + 2);
    if (Orient(a, b, c) == 0.0 && (b.x - a.x) * (c.x - b.x) + (b.y - a.y) * (c.y - b.y) < 0.0)
      at.push_back({b, DistanceSq(a, b, b) < DistanceSq(c, b, b) ? a : c});
    for (size_t j = i + 2; j < n; ++j) {
      if ((j + 1) % n == i) continue;  // neighbours round the end
      const DPoint p = point(j), q = point(j + 1);
      const double d1 = Orient(a, b, p), d2 = Orient(a, b, q), d3 = Orient(p, q, a), d4 = Orient(p, q, b);
      if (((d1 > 0.0 && d2 < 0.0) || (d1 < 0.0 && d2 > 0.0)) && ((d3 > 0.0 && d4 < 0.0) || (d3 < 0.0 && d4 > 0.0))) {
        const double t = d3 / (d3 - d4);
        const DPoint x{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
        at.push_back({x, x});
        continue;
      }
      // Ends on the other edge: one is a touch, two or more are the ends of a shared stretch.
      std::vector<DPoint> ends;
      for (const DPoint e : {p, q})
        if (OnSegment(e, a, b)) ends.push_back(e);
      for (const DPoint e : {a, b})
        if (OnSegment(e, p, q)) ends.push_back(e);
      if (ends.empty()) continue;
      const auto along = [&](DPoint e) { return (e.x - a.x) * (b.x - a.x) + (e.y - a.y) * (b.y - a.y); };
      const auto [lo, hi] = std::minmax_element(ends.begin(), ends.end(),
                                                [&](DPoint u, DPoint v) { return along(u) < along(v); });
      at.push_back({*lo, *hi});
    }
  }
  return at;
}

// Squared distance between segments ab and cd: nought where they meet.
double SegmentsDistanceSq(DPoint a, DPoint b, DPoint c, DPoint d) {
  const double d1 = Orient(a, b, c), d2 = Orient(a, b, d), d3 = Orient(c, d, a), d4 = Orient(c, d, b);
  if (((d1 > 0.0 && d2 < 0.0) || (d1 < 0.0 && d2 > 0.0)) && ((d3 > 0.0 && d4 < 0.0) || (d3 < 0.0 && d4 > 0.0)))
    return 0.0;
  return std::min({DistanceSq(a, c, d), DistanceSq(b, c, d), DistanceSq(c, a, b), DistanceSq(d, a, b)});
}

// What float rounding of the crossing points may misplace (arena units²): each point of `kept`
// that is neither a victim's nor a capture's vertex is a crossing rounded to float, off its
// edges by up to an ulp, which moves ground along the two edges that meet there.
double RoundingAllowance(const std::vector<Vec2>& kept, const std::vector<Vec2>& victim,
                         const std::vector<Vec2>& capture) {
  float extent = 0.0f;
  for (const auto* outline : {&kept, &victim, &capture})
    for (Vec2 p : *outline) extent = std::max({extent, std::abs(p.x), std::abs(p.y)});
  const double ulp = double(extent) * std::numeric_limits<float>::epsilon();
  auto vertexOf = [](const std::vector<Vec2>& outline, Vec2 p) {
    return std::find(outline.begin(), outline.end(), p) != outline.end();
  };
  double allowance = 0.0;
  for (size_t i = 0, n = kept.size(); i < n; ++i) {
    const Vec2 p = kept[i];
    if (vertexOf(victim, p) || vertexOf(capture, p)) continue;
    allowance += ulp * (glm::distance(kept[(i + n - 1) % n], p) + glm::distance(p, kept[(i + 1) % n]));
  }
  return allowance;
}

// Whether the capture meets itself inside the victim's ground or within a hair of its edges.
bool MeetsItselfOnGround(const std::vector<Vec2>& capture, const std::vector<Vec2>& victim) {
  constexpr double kNearSq = 1e-6;  // arena units²
  for (const Meeting& m : SelfMeetings(capture)) {
    for (const DPoint e : {m.from, m.to})
      if (MeshUtils::IsPointInside(Vec2(float(e.x), float(e.y)), victim)) return true;
    for (size_t i = 0, n = victim.size(); i < n; ++i) {
      const Vec2 a = victim[i], b = victim[(i + 1) % n];
      if (SegmentsDistanceSq(m.from, m.to, {a.x, a.y}, {b.x, b.y}) < kNearSq) return true;
    }
  }
  return false;
}
}  // namespace

int FuzzCapturedGround(const uint8_t* data, size_t size) {
  FuzzQuiet();
  FuzzReader in(data, size);
  const uint8_t mode = in.Byte();
  ZoneShape victim = ReadZone(in, mode & 1);
  const bool away = mode & 2, found = mode & 4;
  Vec2 where{0.0f};
  if (away && !victim.zonePoints.empty()) {
    // The owner left by one of its vertices, or from a point the outline may not have.
    where = (mode & 8) ? in.Point() : victim.zonePoints[in.Byte() % victim.zonePoints.size()];
    victim.SetPlayerExitPosition(Vec3(where, 0.0f));
  } else {
    where = in.Point();
  }
  if (mode & 32) victim.IsDestroyed = true;
  const ZoneShape capture = ReadZone(in, mode & 16);
  CheckZone(victim);

  const std::vector<Vec2> before = victim.zonePoints;
  const uint32_t revision = victim.revision;
  const size_t warnings = FuzzWarnings();
  const GroundLoss loss = TakeCapturedGround(victim, capture, {found, where});
  const bool logged = FuzzWarnings() != warnings;
  CheckZone(victim);
  FUZZ_CHECK(loss == GroundLoss::None || loss == GroundLoss::Cut || loss == GroundLoss::Emptied);
  if (loss == GroundLoss::Cut) {
    FUZZ_CHECK(victim.revision != revision);
    FUZZ_CHECK(!victim.zonePoints.empty());
    if (away) {
      FUZZ_CHECK(victim._indexExit >= 0 && size_t(victim._indexExit) < victim.zonePoints.size());
    }
  } else {
    FUZZ_CHECK(victim.revision == revision);
    FUZZ_CHECK(victim.zonePoints == before);
  }
  if (victim.IsDestroyed) FUZZ_CHECK(loss == GroundLoss::None);

  const std::vector<Vec2>& taken = capture.zonePoints;
  if (!AllPlausible(before) || !AllPlausible(taken) || before.empty() || taken.empty()) return 0;
  if (MeetsItselfOnGround(taken, before) || !SelfMeetings(before).empty()) return 0;
  const double shared = TerritoryInvariant::OverlapArea(before, taken);
  switch (loss) {
    case GroundLoss::Cut: {
      const std::vector<Vec2>& kept = victim.zonePoints;
      FUZZ_CHECK(AllPlausible(kept));
      const double rounding = RoundingAllowance(kept, before, taken);
      FUZZ_CHECK(TerritoryInvariant::OverlapArea(kept, taken) <= kShared + rounding);
      FUZZ_CHECK(TerritoryInvariant::OutsideArea(kept, before) <= kShared + rounding);
      FUZZ_CHECK(TerritoryInvariant::Area(kept) < TerritoryInvariant::Area(before) + rounding);
      FUZZ_CHECK(TerritoryInvariant::Area(kept) >= kGroundDust * 0.5);
      break;
    }
    case GroundLoss::Emptied: {
      const double left = TerritoryInvariant::OutsideArea(before, taken);
      FUZZ_CHECK(left <= std::max(double(kGroundDust), 2.0 * kCutMargin * Perimeter(before)));
      break;
    }
    case GroundLoss::None:
      if (!victim.IsDestroyed && !logged) FUZZ_CHECK(shared <= kShared);
      break;
  }
  return 0;
}
