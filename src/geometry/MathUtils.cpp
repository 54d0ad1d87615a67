#include "geometry/MathUtils.h"

#include <cmath>

namespace {
float SqrDistance(Vec2 a, Vec2 b) {
  const Vec2 d = a - b;
  return d.x * d.x + d.y * d.y;
}

// Both crossing parameters of p0p1 against p2p3: t along p0→p1, u along p2→p3. Parallel
// segments divide by zero and give non-finite values that fail every range test.
void CrossingParameters(Vec2 p0, Vec2 p1, Vec2 p2, Vec2 p3, float& t, float& u) {
  const Vec2 r = p1 - p0;
  const Vec2 s = p3 - p2;
  const float d = r.x * s.y - r.y * s.x;
  u = (r.x * (p0.y - p2.y) - r.y * (p0.x - p2.x)) / d;
  t = ((p0.y - p2.y) * s.x - (p0.x - p2.x) * s.y) / d;
}
}  // namespace

namespace MathUtils {
float GetPolygonSurface(std::span<const Vec2> path) {
  const size_t n = path.size();
  float sum = 0.0f;
  for (size_t i = 0; i < n; ++i) {
    const Vec2 a = path[i];
    const Vec2 b = path[i + 1 == n ? 0 : i + 1];
    sum += a.x * b.y - b.x * a.y;
  }
  return std::fabs(sum * 0.5f);
}

bool IsPositionCloseToPath(std::span<const Vec2> path, Vec2 position, float sqrThreshold) {
  for (const Vec2& p : path)
    if (SqrDistance(p, position) < sqrThreshold) return true;
  return false;
}

void RemoveClosePathToAnother(std::span<const Vec2> refPath, std::vector<Vec2>& path, float sqrThreshold) {
  size_t kept = 0;
  for (size_t i = 0; i < path.size(); ++i)
    if (!IsPositionCloseToPath(refPath, path[i], sqrThreshold)) path[kept++] = path[i];
  path.resize(kept);
}

void RemoveClosePointsInPath(std::vector<Vec2>& path, float sqrThreshold, bool looped) {
  // The pass compares input points k and k + 1; dropping k + 1 moves the comparison on to
  // k + 2 against k + 3, so the whole pass is one compaction.
  const size_t n = path.size();
  size_t kept = 0;
  size_t k = 0;
  while (k < n) {
    path[kept++] = path[k];
    if (k + 1 < n && SqrDistance(path[k], path[k + 1]) < sqrThreshold) {
      k += 2;
    } else {
      k += 1;
    }
  }
  path.resize(kept);
  // A single point is not "close to the last point": it is the last point.
  if (looped && path.size() >= 2 && SqrDistance(path.back(), path.front()) < sqrThreshold)
    path.erase(path.begin());
}

float PointTimeOnSegment(Vec2 p1, Vec2 p2, Vec2 p) {
  const Vec2 d = p2 - p1;
  const float len2 = d.x * d.x + d.y * d.y;
  if (!(len2 > 0.0f)) return 0.0f;  // a point-segment: its only point is p1
  const float t = ((p.x - p1.x) * d.x + (p.y - p1.y) * d.y) / len2;
  return t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
}

Vec2 PointOnSegment(Vec2 p1, Vec2 p2, Vec2, float time) { return p1 + (p2 - p1) * time; }

Vec2 PointOnSegment(Vec2 p1, Vec2 p2, Vec2 p) { return p1 + (p2 - p1) * PointTimeOnSegment(p1, p2, p); }

float NearestPointOnSegment(Vec2 p1, Vec2 p2, Vec2 p, bool& isFirst, bool& isSecond, Vec2& projection) {
  const float t = PointTimeOnSegment(p1, p2, p);
  if (t < 0.05f) {
    isFirst = true;
    isSecond = false;
    return glm::distance(p, p1);
  }
  if (t > 0.95f) {
    isFirst = false;
    isSecond = true;
    return glm::distance(p, p2);
  }
  isFirst = false;
  isSecond = false;
  projection = p1 + (p2 - p1) * t;
  return glm::distance(p, projection);
}

bool IsConvexShape(std::span<const Vec2> points) {
  const size_t n = points.size();
  if (n < 4) return true;
  bool reference = false;
  for (size_t i = 0; i < n; ++i) {
    const Vec2 a = points[i];
    const Vec2 b = points[(i + 1) % n];
    const Vec2 c = points[(i + 2) % n];
    const bool left = (c.x - b.x) * (a.y - b.y) - (c.y - b.y) * (a.x - b.x) > 0.0f;
    if (i == 0) {
      reference = left;
    } else if (left != reference) {
      return false;
    }
  }
  return true;
}

bool SegmentIntersects(Vec2 p0, Vec2 p1, Vec2 p2, Vec2 p3) {
  // Open ranges on both ends: a shared end point sits at parameter 0 or 1 and never counts.
  float t, u;
  CrossingParameters(p0, p1, p2, p3, t, u);
  if (!(u > 0.0f && u < 1.0f)) return false;
  return t > 0.0f && t < 1.0f;
}

bool SegmentIntersects(Vec2 p0, Vec2 p1, Vec2 p2, Vec2 p3, Vec2& intersection) {
  float t, u;
  CrossingParameters(p0, p1, p2, p3, t, u);
  if (!(t >= 0.0f && t <= 1.0f)) return false;
  if (!(u >= 0.0f && u <= 1.0f)) return false;
  intersection = p0 + (p1 - p0) * t;
  return true;
}
}  // namespace MathUtils
