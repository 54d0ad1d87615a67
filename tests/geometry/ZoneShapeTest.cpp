/*
 * Checks how zone outlines are generated, accepted, meshed and searched for an exit vertex.
 * GenerateZoneMesh comes first: it stores the accepted outline in zonePoints, builds the mesh from
 * it and raises revision. The exit calls then pick a vertex from those stored points, so without
 * an outline they have nothing to choose. An outline that is refused must leave points, mesh and
 * revision as they were.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "GeometryTestShapes.h"
#include "LogCapture.h"
#include "geometry/MathUtils.h"
#include "geometry/ZoneShape.h"

namespace {
float Turns(Vec2 p, Vec2 c) {
  float t = std::atan2(p.y - c.y, p.x - c.x) / (2.0f * float(M_PI));
  return t < 0.0f ? t + 1.0f : t;
}

TEST(ZoneShape, CircleVertexCountComesFromTheTemplateRadius) {
  struct Case {
    float templateRadius, radius;
    size_t count;
    float step;  // turns between vertices
  };
  // The expected step is 0.08 / templateRadius, and the count is the whole steps in one turn plus
  // one. Radius 5 gives step 0.016, 62.5 steps, so 62 + 1 = 63; radius 10 gives 125 + 1 = 126. The
  // second case changes radius alone, so its count must not move.
  const std::vector<Case> cases = {{10.0f, 3.0f, 126, 0.008f}, {10.0f, 10.0f, 126, 0.008f}, {5.0f, 3.0f, 63, 0.016f},
                                   {20.0f, 3.0f, 251, 0.004f}};
  const Vec2 offset(12.5f, -40.0f);
  for (const Case& c : cases) {
    std::vector<Vec2> v;
    MakeZoneCircle(offset, c.radius, c.templateRadius, v);
    ASSERT_EQ(v.size(), c.count) << c.templateRadius;
    // The first vertex lies one step past angle zero, not on it.
    EXPECT_NEAR(Turns(v[0], offset), c.step, 1e-5f) << c.templateRadius;
    EXPECT_NEAR(Turns(v[1], offset), 2.0f * c.step, 1e-5f) << c.templateRadius;
    for (const Vec2& p : v) EXPECT_NEAR(glm::distance(p, offset), c.radius, 1e-4f);
    // Counter-clockwise: positive signed area.
    float signedArea = 0.0f;
    // Shoelace sum, twice the signed area; the modulo adds the edge from the last vertex back to
    // the first.
    for (size_t i = 0; i < v.size(); ++i) {
      const Vec2 a = v[i], b = v[(i + 1) % v.size()];
      signedArea += a.x * b.y - b.x * a.y;
    }
    EXPECT_GT(signedArea, 0.0f);
  }
  // For the default template radius the last vertex, at 1.008 turns, falls on the first.
  std::vector<Vec2> v;
  MakeZoneCircle(offset, 3.0f, 10.0f, v);
  EXPECT_LT(glm::distance(v.back(), v.front()), 1e-4f);
}

TEST(ZoneShape, CircleWithABadTemplateRadiusIsLoggedAndUsesTen) {
  for (float bad : {0.0f, -5.0f, std::nanf(""), INFINITY}) {
    // A new capture per value, so the count of one belongs to this call alone.
    LogCapture log;
    std::vector<Vec2> v;
    MakeZoneCircle({0, 0}, 3.0f, bad, v);
    EXPECT_EQ(v.size(), 126u) << bad;
    EXPECT_EQ(log.Count("ZONE: template radius"), 1u) << bad;
  }
  LogCapture log;
  std::vector<Vec2> v;
  // The step would be 0.8 turns, one whole step plus one; the count is raised to three, the fewest
  // that enclose an area.
  MakeZoneCircle({0, 0}, 3.0f, 0.1f, v);  // would be 2 vertices
  EXPECT_EQ(v.size(), 3u);
  EXPECT_EQ(log.Count("ZONE: template radius"), 1u);
}

TEST(ZoneShape, RebuildKeepsTheLargerCandidateAndTheFirstOnATie) {
  const std::vector<Vec2> small = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  // Areas are 1 for small and 9 for big. big and sameAsSmall run clockwise while small runs
  // counter-clockwise, so the comparison has to ignore winding.
  const std::vector<Vec2> big = {{0, 0}, {0, 3}, {3, 3}, {3, 0}};
  const std::vector<Vec2> sameAsSmall = {{5, 5}, {5, 6}, {6, 6}, {6, 5}};
  struct Case {
    const char* name;
    const std::vector<Vec2>& first;
    const std::vector<Vec2>& second;
    int choice;
  };
  for (const Case& c : {Case{"first larger", big, small, 1}, Case{"second larger", small, big, 2},
                        Case{"tie", small, sameAsSmall, 1}}) {
    ZoneShape z;
    EXPECT_EQ(z.GenerateZoneMesh(c.first, c.second), c.choice) << c.name;
    EXPECT_EQ(z.zonePoints, c.choice == 1 ? c.first : c.second) << c.name;
    EXPECT_EQ(z.revision, 1u);
  }
  // An empty first candidate changes nothing, whatever the second.
  ZoneShape z;
  z.GenerateZoneMesh(small);
  // The result 2 does not mean the zone was rebuilt; the unchanged revision tells that.
  EXPECT_EQ(z.GenerateZoneMesh({}, big), 2);
  EXPECT_EQ(z.zonePoints, small);
  EXPECT_EQ(z.revision, 1u);
  // A rebuild from its own outline is allowed.
  z.GenerateZoneMesh(z.zonePoints);
  // The argument aliases the member being replaced, so the points must survive the overwrite;
  // revision 2 shows a rebuild really took place.
  EXPECT_EQ(z.zonePoints, small);
  EXPECT_EQ(z.revision, 2u);
}

TEST(ZoneShape, RebuildRefusesOutlinesThatAreNoTerritory) {
  const std::vector<Vec2> square = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  const std::vector<Vec2> twoPoints = {{0, 0}, {5, 5}};
  const std::vector<Vec2> withNan = {{0, 0}, {1, 0}, {std::nanf(""), 1}, {0, 1}};
  for (const std::vector<Vec2>* bad : {&twoPoints, &withNan}) {
    ZoneShape z;
    z.GenerateZoneMesh(square);
    LogCapture log;
    z.GenerateZoneMesh(*bad, {});
    EXPECT_EQ(z.zonePoints, square);
    EXPECT_EQ(z.revision, 1u);
    // Still the square's two triangles, 3 * (4 - 2) indices.
    EXPECT_EQ(z.mesh.indices.size(), 6u);
    EXPECT_EQ(log.Count("ZONE: outline of"), 1u);
  }
}

TEST(ZoneShape, MeshFacesMinusZWithUvAndBoundsFromTheOutline) {
  for (bool clockwise : {false, true}) {
    std::vector<Vec2> outline = TestShapes::Star(12, 4.0f, 9.0f);
    // Moved off the origin so that UVs and bounds are tested on real positions, including negative
    // y.
    for (Vec2& p : outline) p += Vec2(30.0f, -20.0f);
    if (clockwise) outline = TestShapes::Reversed(outline);
    ZoneShape z;
    z.GenerateZoneMesh(outline);
    const MeshData& m = z.mesh;
    ASSERT_EQ(m.vertices.size(), outline.size());
    // A simple polygon of n vertices splits into n - 2 triangles without adding vertices.
    ASSERT_EQ(m.indices.size(), 3 * (outline.size() - 2));
    for (size_t k = 0; k < m.indices.size(); k += 3) {
      const Vec3 a = m.vertices[m.indices[k]], b = m.vertices[m.indices[k + 1]], c = m.vertices[m.indices[k + 2]];
      // A negative z means the triangle is clockwise seen from +z. Both outline directions must
      // give this, so the winding is settled in the indices while the vertices keep the outline's
      // order.
      EXPECT_LT(glm::cross(b - a, c - a).z, 0.0f) << "triangle " << k / 3 << (clockwise ? " (clockwise outline)" : "");
    }
    ASSERT_EQ(m.normals.size(), outline.size());
    EXPECT_EQ(m.normals[0], Vec3(0, 0, -1));
    for (size_t i = 0; i < outline.size(); ++i) {
      EXPECT_EQ(m.vertices[i], Vec3(outline[i], 0.0f));
      // UVs are position / 75, not fitted to the bounds: x = 30 maps to 0.4, and negative
      // coordinates give negative UVs.
      EXPECT_FLOAT_EQ(m.uvs[i].x, outline[i].x / 75.0f);
      EXPECT_FLOAT_EQ(m.uvs[i].y, outline[i].y / 75.0f);
    }
    EXPECT_NEAR(m.boundsMin.x, 30.0f - 9.0f, 1e-4f);
    EXPECT_NEAR(m.boundsMax.y, -20.0f + 9.0f, 1e-4f);
    // Equal areas catch triangles that overlap or spill outside the outline, which the index count
    // would miss.
    EXPECT_NEAR(z.GetMeshArea(), MathUtils::GetPolygonSurface(outline), 1e-3f);
    // The collider takes zonePoints, which are the outline as given.
    EXPECT_EQ(z.zonePoints, outline);
  }
}

TEST(ZoneShape, ExitIndexIsTheNearestVertexAndTheLowestOnTies) {
  ZoneShape z;
  z.GenerateZoneMesh(std::vector<Vec2>{{0, 0}, {4, 0}, {4, 4}, {0, 4}});
  struct Case {
    Vec3 position;
    int index;
  };
  // (2, 0) ties vertices 0 and 1, and the centre (2, 2) ties all four. At x = -1e9 float spacing
  // is 64, so offsets of 4 vanish, the distances come out equal and index 0 wins.
  for (const Case& c : {Case{{3.5f, 0.2f, 9.0f}, 1}, Case{{2, 0, 0}, 0}, Case{{4, 2, 0}, 1}, Case{{2, 2, 0}, 0},
                        Case{{2, 4, 0}, 2}, Case{{-1e9f, 5, 0}, 0}}) {
    z.SetIndexExit(c.position);
    EXPECT_EQ(z._indexExit, c.index) << c.position.x << "," << c.position.y;
  }
  ZoneShape empty;
  // A sentinel: with no vertices the call must leave the index untouched.
  empty._indexExit = 7;
  empty.SetIndexExit({1, 1, 0});
  EXPECT_EQ(empty._indexExit, 7);
}

TEST(ZoneShape, NearestIndexTakesTheLowestOnTies) {
  const std::vector<Vec2> pts = {{0, 0}, {2, 0}, {1, 1}, {1, -1}};
  EXPECT_EQ(GetNearestIndex(pts, {1, 0}), 0);
  EXPECT_EQ(GetNearestIndex(pts, {1, 0.2f}), 2);
  // With no points the result is still 0, which is no valid index here, so callers must check for
  // an empty list first.
  EXPECT_EQ(GetNearestIndex({}, {1, 0}), 0);
}

TEST(ZoneShape, ExitPositionMarksTheOwnerAwayUntilReinit) {
  ZoneShape z;
  z.GenerateZoneMesh(std::vector<Vec2>{{1, 1}, {5, 1}, {5, 5}});
  EXPECT_TRUE(z.IsOwnerHome());
  z.SetPlayerExitPosition({4.6f, 1.3f, 2.0f});
  EXPECT_EQ(z._indexExit, 1);
  // The stored position is the chosen vertex with z = 0, not the position passed in.
  EXPECT_EQ(z._playerExitPosition, Vec3(5, 1, 0));
  EXPECT_FALSE(z.IsOwnerHome());
  z.ReinitPlayerExitPosition();
  EXPECT_EQ(z._indexExit, -1);
  EXPECT_TRUE(z.IsOwnerHome());
  // A vertex exactly at the origin reads as an owner at home: (0, 0, 0) is the only marker.
  ZoneShape origin;
  origin.GenerateZoneMesh(std::vector<Vec2>{{0, 0}, {5, 1}, {5, 5}});
  origin.SetPlayerExitPosition({0.1f, 0.1f, 0});
  EXPECT_EQ(origin._indexExit, 0);
  EXPECT_TRUE(origin.IsOwnerHome());
  // Any other vertex, however near the origin, marks the owner away.
  ZoneShape near;
  near.GenerateZoneMesh(std::vector<Vec2>{{0.01f, 0}, {5, 1}, {5, 5}});
  near.SetPlayerExitPosition({0, 0, 0});
  // The comparison with the origin has no tolerance: 0.01 is enough to count as away.
  EXPECT_FALSE(near.IsOwnerHome());
}
}  // namespace
