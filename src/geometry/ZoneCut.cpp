#include "geometry/ZoneCut.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "geometry/MathUtils.h"
#include "geometry/MeshUtils.h"
#include "geometry/OutlineIndex.h"
#include "platform/core/Log.h"

namespace {
// Rounding allowance when comparing the areas before and after a cut.
constexpr float kGrowth = 1.0f + 1e-5f;

// Reused between cuts; the frame thread runs every cut.
struct CutScratch {
  OutlineIndex index;
  CutRuns runs;
  std::vector<Vec2> outline, piece1, piece2, m1, m2, kept, run, loopFree;
  MeshData mesh;
};
thread_local CutScratch t_cut;

float SqrDistance(Vec2 a, Vec2 b) {
  const Vec2 d = a - b;
  return d.x * d.x + d.y * d.y;
}

float NearestSqrDistance(std::span<const Vec2> points, Vec2 p) {
  float best = std::numeric_limits<float>::infinity();
  for (const Vec2& q : points) best = std::min(best, SqrDistance(q, p));
  return best;
}
}  // namespace

int GetNearestIndex(std::span<const Vec2> points, Vec2 position) {
  float best = std::numeric_limits<float>::infinity();
  int index = 0;
  for (size_t i = 0; i < points.size(); ++i) {
    const float d2 = SqrDistance(points[i], position);
    if (d2 < best) {
      best = d2;
      index = int(i);
    }
  }
  return index;
}

void GetIntersections(std::span<const Vec2> outline, std::span<const Vec2> cuttingPoints, CutRuns& runs) {
  runs.clear();
  if (outline.empty() || cuttingPoints.size() < 2) return;
  OutlineIndex& index = t_cut.index;
  index.Build(outline);
  uint32_t open = 0;  // points of the current run
  for (size_t k = 0; k + 1 < cuttingPoints.size(); ++k) {
    Vec2 hit;
    if (index.FirstHit(cuttingPoints[k], cuttingPoints[k + 1], hit)) {
      if (open == 0) runs.starts.push_back(uint32_t(runs.points.size()));
      runs.points.push_back(hit);
      ++open;
    } else {
      open = 0;
    }
  }
}

bool CuttingSegmentIsInCurrentZone(std::span<const Vec2> run, std::span<const Vec2> outline) {
  if (run.size() < 2) return false;
  const bool allVertices = std::all_of(run.begin(), run.end(), [&](const Vec2& p) {
    return std::find(outline.begin(), outline.end(), p) != outline.end();
  });
  if (allVertices) return false;
  return MeshUtils::IsPointInsideSkipEdges(run, outline, true);
}

void GetSegmentCutted(std::span<const Vec2> outline, Vec2 pointA, Vec2 pointB, std::vector<Vec2>& piece1,
                      std::vector<Vec2>& piece2) {
  piece1.clear();
  piece2.clear();
  if (outline.empty()) return;
  const int a = GetNearestIndex(outline, pointA), b = GetNearestIndex(outline, pointB);
  const size_t lo = size_t(std::min(a, b)), hi = size_t(std::max(a, b));
  piece1.assign(outline.begin() + lo, outline.begin() + hi + 1);
  piece2.assign(outline.begin(), outline.begin() + lo);
  piece2.insert(piece2.end(), outline.begin() + hi + 1, outline.end());
}

void MergeSegmentsForNewZone(std::span<Vec2> cutterSegment, std::span<const Vec2> segmentToKeep, Vec2 intersectionA,
                             std::vector<Vec2>& out) {
  out.clear();
  const size_t count = segmentToKeep.size();
  if (count == 0) {
    Log::Warning("ZONE", "exception out of range");
    out.assign(cutterSegment.begin(), cutterSegment.end());
    return;
  }
  // Leave the start towards its nearer neighbour: in piece 2 the far neighbour is the jump
  // across the cut, which the walk must not take.
  const size_t m = size_t(GetNearestIndex(segmentToKeep, intersectionA));
  const size_t prev = m == 0 ? count - 1 : m - 1;
  const size_t next = m + 1 == count ? 0 : m + 1;
  const bool backwards = SqrDistance(segmentToKeep[m], segmentToKeep[next]) >
                         SqrDistance(segmentToKeep[m], segmentToKeep[prev]);
  out.reserve(count + cutterSegment.size());
  size_t i = m;
  for (size_t collected = 0; collected < count; ++collected) {
    out.push_back(segmentToKeep[i]);
    i = backwards ? (i == 0 ? count - 1 : i - 1) : (i + 1 == count ? 0 : i + 1);
  }
  // The run must come back from the piece's far end to where the walk started.
  if (!cutterSegment.empty() &&
      SqrDistance(cutterSegment[0], out.front()) < SqrDistance(cutterSegment[0], out.back()))
    std::reverse(cutterSegment.begin(), cutterSegment.end());
  out.insert(out.end(), cutterSegment.begin(), cutterSegment.end());
}

void GetZoneToKeep(const ZoneShape& victim, const ZoneOwner& owner, std::span<const Vec2> piece1,
                   std::span<const Vec2> piece2, std::span<Vec2> run, std::vector<Vec2>& out) {
  out.clear();
  if (run.empty()) return;
  const Vec2 a = run[0];
  std::vector<Vec2>& m1 = t_cut.m1;
  std::vector<Vec2>& m2 = t_cut.m2;
  MergeSegmentsForNewZone(run, piece1, a, m1);
  MergeSegmentsForNewZone(run, piece2, a, m2);
  if (victim.IsOwnerHome()) {
    if (!owner.found) return;
    const Vec2 p = owner.position;
    if (MeshUtils::IsPointInside(p, m1)) {
      out = m1;
    } else if (MeshUtils::IsPointInside(p, m2)) {
      out = m2;
    } else {
      const bool second = m1.empty() || NearestSqrDistance(m2, p) < NearestSqrDistance(m1, p);
      out = second ? m2 : m1;
    }
    return;
  }
  const Vec2 exit(victim._playerExitPosition.x, victim._playerExitPosition.y);
  out = NearestSqrDistance(m1, exit) < NearestSqrDistance(m2, exit) ? m1 : m2;
}

void CleanCutOutline(std::vector<Vec2>& outline) {
  // Comparing input points k and k + 1; dropping k + 1 moves the comparison on to k + 2
  // against k + 3, so the pass is one compaction.
  const size_t n = outline.size();
  if (n < 3) return;
  size_t kept = 1;
  size_t k = 1;
  while (k < n) {
    outline[kept++] = outline[k];
    if (k + 1 < n) {
      const float d2 = SqrDistance(outline[k], outline[k + 1]);
      if (d2 > 25.0f || d2 < 0.01f) {
        k += 2;
        continue;
      }
    }
    k += 1;
  }
  outline.resize(kept);
}

void RemoveRunLoops(std::vector<Vec2>& run) {
  // Each new segment is tested against the kept ones before it, oldest first, so the largest
  // loop closed by it goes at once; where it crosses or touches one, the points in between go
  // and the meeting point joins the two.
  std::vector<Vec2>& out = t_cut.loopFree;
  out.clear();
  for (const Vec2& q : run) {
    if (out.size() >= 3) {
      const Vec2 p = out.back();
      for (size_t k = 0; k + 2 < out.size(); ++k) {
        Vec2 x;
        if (MathUtils::SegmentIntersects(out[k], out[k + 1], p, q, x)) {
          out.resize(k + 1);
          if (x != out.back()) out.push_back(x);
          break;
        }
      }
    }
    if (out.empty() || q != out.back()) out.push_back(q);
  }
  run.swap(out);
}

void CutZone(ZoneShape& victim, std::span<const Vec2> cuttingPoints, const ZoneOwner& owner) {
  if (victim.IsDestroyed) return;
  CutScratch& s = t_cut;
  GetIntersections(victim.zonePoints, cuttingPoints, s.runs);
  s.outline = victim.zonePoints;

  for (size_t i = 0; i < s.runs.size() && !s.outline.empty(); ++i) {
    const std::span<Vec2> runIn = s.runs[i];
    if (runIn.size() < 3) continue;
    const float dA = SqrDistance(runIn.front(), s.outline[size_t(GetNearestIndex(s.outline, runIn.front()))]);
    const float dB = SqrDistance(runIn.back(), s.outline[size_t(GetNearestIndex(s.outline, runIn.back()))]);
    if (!(dA <= 25.0f && dB <= 25.0f)) continue;
    if (i >= 1 && !CuttingSegmentIsInCurrentZone(runIn, s.outline)) continue;
    // A path that crossed itself inside the zone would add its loop to the piece kept, which
    // then covers the loop twice and outgrows the zone; the knife follows the loop-free path.
    s.run.assign(runIn.begin(), runIn.end());
    RemoveRunLoops(s.run);
    const std::span<Vec2> run = s.run;

    GetSegmentCutted(s.outline, run.front(), run.back(), s.piece1, s.piece2);
    if (s.piece2.empty() && s.outline.size() >= 3) {
      // The run's ends are nearest to the last and the first vertex, neighbours across the
      // closing edge: split there instead, the closing edge being the short piece.
      Log::Warning("ZONE", "exception out of range");
      const size_t n = s.outline.size();
      s.piece1.assign({s.outline[n - 1], s.outline[0]});
      s.piece2.assign(s.outline.begin() + 1, s.outline.end() - 1);
    }
    GetZoneToKeep(victim, owner, s.piece1, s.piece2, run, s.kept);
    CleanCutOutline(s.kept);
    if (!s.kept.empty() && s.kept.size() < 3) {
      Log::Warning("ZONE", "cut left " + std::to_string(s.kept.size()) + " points; run skipped");
      continue;
    }
    // A run whose samples straddle a notch of the zone, or graze its border, has stretches
    // outside it; the piece joined to such a run can reach beyond the zone. A cut only ever
    // takes territory away, so such a run is not used.
    if (!s.kept.empty()) {
      const float was = MathUtils::GetPolygonSurface(s.outline), now = MathUtils::GetPolygonSurface(s.kept);
      if (now > was * kGrowth) {
        Log::Warning("ZONE", "cut along a run that leaves the zone would grow it from " + std::to_string(was) + " to " +
                                 std::to_string(now) + "; run skipped");
        continue;
      }
    }
    s.outline.swap(s.kept);
  }
  if (s.outline.empty()) return;

  // Rebuild (also when no run was used). The mesh area is what the share counts: where the
  // kept outline crosses itself the shoelace area above can understate it, so the last word
  // is the mesh's.
  const float before = victim.GetMeshArea();
  BuildZoneMesh(s.outline, s.mesh);
  const float after = MeshUtils::GetMeshArea(s.mesh);
  if (after > before * kGrowth + 1e-4f) {
    Log::Warning("ZONE", "cut would grow the zone from " + std::to_string(before) + " to " + std::to_string(after) +
                             "; outline kept");
    return;
  }
  victim.zonePoints.swap(s.outline);
  std::swap(victim.mesh, s.mesh);
  ++victim.revision;
  if (!victim.IsOwnerHome()) victim.SetIndexExit(victim._playerExitPosition);
}
