/*
 * Checks the even-odd inside test on outlines, and the area and facing of a small indexed mesh.
 * The outline tests start from unit squares of either winding; the mesh tests each build their own
 * TwoSubMeshes, because ReverseNormals changes its mesh in place.
 */
#include <gtest/gtest.h>

#include <vector>

#include "geometry/MeshUtils.h"

namespace {
const std::vector<Vec2> kUnitCcw = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
const std::vector<Vec2> kUnitCw = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};

TEST(MeshUtils, EvenOddInsideOnTheEdgesOfASquare) {
  struct Case {
    const char* name;
    Vec2 p;
    bool inside;
  };
  // Left and bottom sides are in, right and top are out, so of two squares side by side only one
  // holds a point on their common side.
  const std::vector<Case> cases = {
      {"centre", {0.5f, 0.5f}, true},
      {"bottom edge", {0.5f, 0.0f}, true},  // lower end inclusive
      {"top edge", {0.5f, 1.0f}, false},    // upper end exclusive
      {"left edge", {0.0f, 0.5f}, true},
      {"right edge", {1.0f, 0.5f}, false},
      {"outside left", {-0.1f, 0.5f}, false},
      {"outside below", {0.5f, -0.1f}, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MeshUtils::IsPointInside(c.p, kUnitCcw), c.inside) << c.name;
    EXPECT_EQ(MeshUtils::IsPointInside(c.p, kUnitCw), c.inside) << c.name << " (clockwise)";
    EXPECT_EQ(MeshUtils::IsPointInside(Vec3(c.p, 42.0f), kUnitCcw), c.inside) << c.name << " (z ignored)";
  }
  EXPECT_FALSE(MeshUtils::IsPointInside(Vec2(0, 0), {}));
}

TEST(MeshUtils, EvenOddCountsOverlapsAsOutside) {
  // One outline going round the same square twice: every point is crossed twice.
  std::vector<Vec2> twice = kUnitCcw;
  // The first round ends at (0, 1), so the joining edge is the square's own closing side.
  twice.insert(twice.end(), kUnitCcw.begin(), kUnitCcw.end());
  EXPECT_FALSE(MeshUtils::IsPointInside(Vec2(0.5f, 0.5f), twice));
}

MeshData TwoSubMeshes() {
  // A unit square (two triangles of opposite winding) in sub-mesh 0, a tilted right triangle
  // with legs 2 and 3 in sub-mesh 1.
  MeshData m;
  m.vertices = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 0, 0}, {2, 0, 0}, {0, 0, 3}};
  m.normals.assign(m.vertices.size(), Vec3(0, 0, 1));
  // Seen from +z, 0 1 2 runs counter-clockwise and 0 3 2 clockwise; signed areas would cancel to
  // 0.
  m.indices = {0, 1, 2, 0, 3, 2, 4, 5, 6};
  // Offsets into indices, not triangle numbers.
  m.subMeshStarts = {0, 6};
  return m;
}

TEST(MeshUtils, MeshAreaSumsTriangleAreasWhateverTheirFacing) {
  const MeshData m = TwoSubMeshes();
  EXPECT_FLOAT_EQ(MeshUtils::GetMeshArea(m), 1.0f + 3.0f);
  EXPECT_EQ(MeshUtils::GetMeshArea(MeshData{}), 0.0f);
}

TEST(MeshUtils, ReverseNormalsTurnsEveryTriangleOfEverySubMesh) {
  MeshData m = TwoSubMeshes();
  MeshUtils::ReverseNormals(m);
  // The first two indices of each triangle swap and the third stays.
  EXPECT_EQ(m.indices, (std::vector<uint32_t>{1, 0, 2, 3, 0, 2, 5, 4, 6}));
  for (const Vec3& n : m.normals) EXPECT_EQ(n, Vec3(0, 0, -1));
  EXPECT_FLOAT_EQ(MeshUtils::GetMeshArea(m), 4.0f);
}
}  // namespace
