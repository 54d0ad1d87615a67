// MeshUtils: the even-odd inside test of a point against an outline, and triangle-mesh area.
//
// Stateless. Inside tests ignore the winding of the outline and the z of a 3D point.
#pragma once

#include <span>

#include "geometry/MeshData.h"
#include "platform/core/Math.h"

namespace MeshUtils {
// Even-odd ray test towards +x: an edge counts when the point's y lies in [lower y, upper y)
// of the edge, so a point on a bottom edge is inside and on a top edge outside. No tolerance.
bool IsPointInside(Vec3 aLocalPoint, std::span<const Vec2> list);
bool IsPointInside(Vec2 aLocalPoint, std::span<const Vec2> list);

float GetMeshArea(const MeshData& mesh);  // ½ Σ |(b − a) × (c − a)| over all triangles, arena units²
void ReverseNormals(MeshData& mesh);      // negates normals and turns every triangle of every sub-mesh
}  // namespace MeshUtils
