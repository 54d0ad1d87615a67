/*
 * Tests whether an outline meets itself, and checks a zone mesh against the outline it should
 * fill. The mesh check goes from array sizes through index range and winding to covered area,
 * logging the first mismatch and stopping there, so each step can rely on those before it. It
 * changes neither input and returns no verdict. The simplicity test decides whether the areas are
 * compared at all.
 */
#include "geometry/GeometryValidation.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "geometry/MathUtils.h"
#include "platform/core/Log.h"

bool OutlineIsSimple(std::span<const Vec2> outline) {
  // Edges bucketed into a grid of cells about two edges long; only edges sharing a cell can meet.
  const size_t n = outline.size();
  if (n < 3) return false;
  auto overlap = [&](size_t i, size_t j) {
    // Collinear edges running along each other (parallel edges never "intersect" above).
    const Vec2 a = outline[i], b = outline[(i + 1) % n], c = outline[j], d = outline[(j + 1) % n];
    const Vec2 r = b - a;
    if (r.x * (c.y - a.y) - r.y * (c.x - a.x) != 0.0f || r.x * (d.y - a.y) - r.y * (d.x - a.x) != 0.0f) return false;
    const float len2 = glm::dot(r, r);
    const float tc = glm::dot(c - a, r) / len2, td = glm::dot(d - a, r) / len2;
    // The ends of edge j are given as fractions along edge i, and sharing just an endpoint is no
    // overlap. With i from (0,0) to (2,0), an edge from (2,0) to (4,0) gives 1 and 2, which
    // passes; one from (2,0) to (1,0) gives 1 and 0.5, an overlap.
    return std::max(tc, td) > 0.0f && std::min(tc, td) < 1.0f;
  };
  for (size_t i = 0; i < n; ++i) {
    // Must precede overlap(), which divides by this edge's squared length.
    if (outline[i] == outline[(i + 1) % n]) return false;
    // Neighbouring edges folding back onto each other: a spike of no width.
    if (overlap(i, (i + 1) % n) && glm::dot(outline[(i + 1) % n] - outline[i], outline[(i + 2) % n] - outline[(i + 1) % n]) < 0.0f)
      return false;
  }
  Vec2 lo = outline[0], hi = outline[0];
  float length = 0.0f;
  for (size_t i = 0; i < n; ++i) {
    lo = glm::min(lo, outline[i]);
    hi = glm::max(hi, outline[i]);
    length += glm::distance(outline[i], outline[(i + 1) % n]);
  }
  float cell = std::max(2.0f * length / float(n), 1e-6f);
  while (((hi.x - lo.x) / cell + 1.0f) * ((hi.y - lo.y) / cell + 1.0f) > 4.0f * float(n) + 16.0f) cell *= 1.5f;
  const int w = int((hi.x - lo.x) / cell) + 1, h = int((hi.y - lo.y) / cell) + 1;
  std::vector<std::vector<uint32_t>> cells(size_t(w) * size_t(h));
  // An edge enters every cell its bounding box touches, so two crossing edges share at least the
  // cell of their crossing point.
  for (size_t i = 0; i < n; ++i) {
    const Vec2 a = outline[i], b = outline[(i + 1) % n];
    const int x0 = std::clamp(int((std::min(a.x, b.x) - lo.x) / cell), 0, w - 1);
    const int x1 = std::clamp(int((std::max(a.x, b.x) - lo.x) / cell), 0, w - 1);
    const int y0 = std::clamp(int((std::min(a.y, b.y) - lo.y) / cell), 0, h - 1);
    const int y1 = std::clamp(int((std::max(a.y, b.y) - lo.y) / cell), 0, h - 1);
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) cells[size_t(y) * size_t(w) + size_t(x)].push_back(uint32_t(i));
  }
  for (const std::vector<uint32_t>& c : cells)
    for (size_t p = 0; p < c.size(); ++p)
      for (size_t q = p + 1; q < c.size(); ++q) {
        const size_t i = c[p], j = c[q];
        // Neighbours always meet at their common vertex; their folding back was ruled out above.
        if ((i + 1) % n == j || (j + 1) % n == i) continue;
        Vec2 x;
        if (MathUtils::SegmentIntersects(outline[i], outline[(i + 1) % n], outline[j], outline[(j + 1) % n], x) || overlap(i, j))
          return false;
      }
  return true;
}

void ValidateZoneMesh(std::span<const Vec2> outline, const MeshData& mesh) {
  auto fail = [](const std::string& what) { Log::Error("GEOMETRY", "zone mesh: " + what); };
  const size_t n = outline.size();
  if (mesh.vertices.size() != n || mesh.normals.size() != n || mesh.uvs.size() != n || mesh.tangents.size() != n)
    return fail("per-vertex arrays do not match the outline's " + std::to_string(n) + " points");
  // The n >= 3 guard keeps the unsigned n - 2 from wrapping. Five points allow at most 9 indices;
  // fewer pass here.
  if (mesh.indices.size() % 3 != 0 || (n >= 3 && mesh.indices.size() > 3 * (n - 2)))
    return fail(std::to_string(mesh.indices.size()) + " indices for " + std::to_string(n) + " points");
  double covered = 0.0;
  for (size_t k = 0; k < mesh.indices.size(); k += 3) {
    const uint32_t i0 = mesh.indices[k], i1 = mesh.indices[k + 1], i2 = mesh.indices[k + 2];
    if (i0 >= n || i1 >= n || i2 >= n) return fail("index out of range");
    const Vec3 a = mesh.vertices[i0], b = mesh.vertices[i1], c = mesh.vertices[i2];
    // Positive z means counter-clockwise in xy, so triangles must run clockwise. Scaling by both
    // edge lengths makes the limit one on the sine of the corner angle, whatever the triangle's
    // size.
    const float z = glm::cross(b - a, c - a).z;
    // Slivers of collinear points may come out either way by rounding.
    if (z > 1e-4f * glm::length(b - a) * glm::length(c - a)) return fail("triangle " + std::to_string(k / 3) + " faces +z");
    covered += std::fabs(double(z)) * 0.5;
  }
  // Where an outline crosses itself, lobes of opposite winding cancel in a signed area, so the
  // sums need not agree. For area 200 the tolerance is 0.201.
  if (OutlineIsSimple(outline)) {
    const double area = MathUtils::GetPolygonSurface(outline);
    if (std::fabs(covered - area) > 1e-3 * area + 1e-3)
      fail("triangles cover " + std::to_string(covered) + " of an outline of area " + std::to_string(area));
  }
}
