/*
 * Counts edge crossings to place a point against an outline, sums triangle areas, and flips a mesh
 * in place; both mesh routines pass over leftover indices that form no whole triangle.
 */
#include "geometry/MeshUtils.h"

#include <utility>

namespace MeshUtils {
bool IsPointInside(Vec2 p, std::span<const Vec2> list) {
  const size_t n = list.size();
  bool inside = false;
  // With an empty list `n - 1` wraps, but the body never runs and the result is false.
  for (size_t i = 0, j = n - 1; i < n; j = i++) {
    const Vec2 vi = list[i];
    const Vec2 vj = list[j];
    if ((vi.y <= p.y && p.y < vj.y) || (vj.y <= p.y && p.y < vi.y)) {
      // Horizontal edges fail the test above, so the divisor is never zero. Edge (0,0)–(4,2) at y
      // = 1 gives x = 2.
      const float x = (vj.x - vi.x) * (p.y - vi.y) / (vj.y - vi.y) + vi.x;
      if (p.x < x) inside = !inside;
    }
  }
  return inside;
}

bool IsPointInside(Vec3 aLocalPoint, std::span<const Vec2> list) {
  return IsPointInside(Vec2(aLocalPoint.x, aLocalPoint.y), list);
}

float GetMeshArea(const MeshData& mesh) {
  const size_t count = mesh.indices.size() / 3 * 3;
  const size_t vertexCount = mesh.vertices.size();
  float sum = 0.0f;
  for (size_t k = 0; k < count; k += 3) {
    const uint32_t i0 = mesh.indices[k], i1 = mesh.indices[k + 1], i2 = mesh.indices[k + 2];
    // A triangle with an out-of-range index adds nothing.
    if (i0 >= vertexCount || i1 >= vertexCount || i2 >= vertexCount) continue;
    const Vec3 a = mesh.vertices[i0];
    sum += glm::length(glm::cross(mesh.vertices[i1] - a, mesh.vertices[i2] - a));
  }
  return sum * 0.5f;
}

void ReverseNormals(MeshData& mesh) {
  for (Vec3& n : mesh.normals) n = -n;
  const size_t subMeshes = mesh.subMeshStarts.empty() ? 1 : mesh.subMeshStarts.size();
  for (size_t s = 0; s < subMeshes; ++s) {
    const size_t begin = mesh.subMeshStarts.empty() ? 0 : mesh.subMeshStarts[s];
    size_t end = s + 1 < mesh.subMeshStarts.size() ? mesh.subMeshStarts[s + 1] : mesh.indices.size();
    if (end > mesh.indices.size()) end = mesh.indices.size();
    // Swapping two corners reverses the winding to match the negated normals: 0,1,2 becomes 1,0,2.
    for (size_t k = begin; k + 3 <= end; k += 3)
      std::swap(mesh.indices[k], mesh.indices[k + 1]);
  }
}
}  // namespace MeshUtils
