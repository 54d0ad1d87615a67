// Mesh data: the facing rule the territory code relies on, bounds, validity and versions.
#include <gtest/gtest.h>

#include "platform/render/Mesh.h"

TEST(MeshTest, NormalsFollowTheWindingAndWeighLargerTrianglesMore) {
  Mesh m;
  // Counter-clockwise in the plane: the normal points to +z; reversing the list turns it.
  m.SetVertices({{0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 0}});
  m.SetTriangles({0, 1, 2, 0, 2, 3});
  m.RecalculateNormals();
  for (const Vec3& n : m.normals()) EXPECT_NEAR(n.z, 1, 1e-6);
  m.SetTriangles({2, 1, 0, 3, 2, 0});
  m.RecalculateNormals();
  for (const Vec3& n : m.normals()) EXPECT_NEAR(n.z, -1, 1e-6);

  // A vertex shared by a big flat triangle and a small upright one leans to the big one.
  Mesh fold;
  fold.SetVertices({{0, 0, 0}, {10, 0, 0}, {0, 10, 0}, {0, 0, 0.1f}});
  fold.SetTriangles({0, 1, 2, 0, 3, 1});
  fold.RecalculateNormals();
  EXPECT_GT(fold.normals()[0].z, 0.99f);
}

TEST(MeshTest, BoundsTangentsAndVersions) {
  Mesh m;
  const uint32_t v0 = m.version();
  m.SetVertices({{-1, 2, 0}, {3, 2, 0}, {3, 6, 0.5f}});
  m.SetUV({{-1, 2}, {3, 2}, {3, 6}});
  m.SetTriangles({0, 1, 2});
  m.RecalculateNormals();
  m.RecalculateBounds();
  m.RecalculateTangents();
  EXPECT_GT(m.version(), v0);
  EXPECT_EQ(m.bounds().center, Vec3(1, 4, 0.25f));
  EXPECT_EQ(m.bounds().size(), Vec3(4, 4, 0.5f));
  // uv grows with x, so the tangent is along +x, kept square to the normal.
  const glm::vec4 t = m.tangents()[0];
  EXPECT_NEAR(glm::dot(Vec3(t), m.normals()[0]), 0, 1e-5);
  EXPECT_GT(t.x, 0.9f);

  const uint32_t before = m.version();
  m.mutableVertices()[0].x = -2;
  EXPECT_EQ(m.version(), before) << "edits through the mutable arrays wait for MarkChanged";
  m.MarkChanged();
  EXPECT_GT(m.version(), before);
  const Mesh copy(m);
  EXPECT_NE(copy.id(), m.id());
  EXPECT_EQ(copy.vertices(), m.vertices());
  m.Clear();
  EXPECT_EQ(m.bounds().size(), Vec3(0));
  EXPECT_TRUE(m.vertices().empty());
}

TEST(MeshTest, ValidityOfIndicesAndAttributeArrays) {
  struct Case {
    const char* name;
    std::vector<uint32_t> triangles;
    size_t normals, colors;
    bool valid;
  };
  const Case cases[] = {
      {"whole", {0, 1, 2, 0, 2, 3}, 4, 0, true},
      {"no triangles", {}, 0, 0, true},
      {"index past the vertices", {0, 1, 4}, 0, 0, false},
      {"not whole triangles", {0, 1, 2, 3}, 0, 0, false},
      {"too few normals", {0, 1, 2}, 3, 0, false},
      {"too many colours", {0, 1, 2}, 0, 5, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Mesh m;
    m.SetVertices({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}});
    m.SetTriangles(c.triangles);
    m.SetNormals(std::vector<Vec3>(c.normals, Vec3(0, 0, -1)));
    m.SetColors(std::vector<Color>(c.colors));
    EXPECT_EQ(m.IsValid(), c.valid);
  }
}
