#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "GeometryTestShapes.h"
#include "LogCapture.h"
#include "TwistedJoinCapture.h"
#include "geometry/CapturedGround.h"
#include "geometry/MathUtils.h"
#include "geometry/ZoneCapture.h"
#include "support/TerritoryInvariant.h"

namespace {
int Crossings(const std::vector<Vec2>& p) {
  const size_t n = p.size();
  int c = 0;
  for (size_t i = 0; i < n; ++i)
    for (size_t j = i + 2; j < n; ++j)
      if (!(i == 0 && j == n - 1) && MathUtils::SegmentIntersects(p[i], p[(i + 1) % n], p[j], p[(j + 1) % n])) ++c;
  return c;
}

// Points from a to b, about `step` apart, b included, a not.
void Walk(std::vector<Vec2>& out, Vec2 a, Vec2 b, float step) {
  const int n = std::max(1, int(std::ceil(glm::distance(a, b) / step)));
  for (int k = 1; k <= n; ++k) out.push_back(a + (b - a) * (float(k) / float(n)));
}

// A trip out of the top side of the square [0, 10]²: it leaves from just inside at x = x0,
// drives up to y = 14, across to x = x1 and back down to just above the side. The bump it
// encloses is |x1 − x0| × 4.
std::vector<Vec2> BumpTrail(float x0, float x1) {
  std::vector<Vec2> t = {{x0, 9.8f}};
  Walk(t, t.back(), {x0, 14.0f}, 0.6f);
  Walk(t, t.back(), {x1, 14.0f}, 0.6f);
  Walk(t, t.back(), {x1, 10.2f}, 0.6f);
  return t;
}

ZoneShape ZoneOf(const std::vector<Vec2>& outline) {
  ZoneShape z;
  z.GenerateZoneMesh(outline);
  return z;
}

TEST(ZoneCapture, BumpOnASquareForEveryWindingDirectionAndIndexWrap) {
  // 80 vertices; counter-clockwise the top side runs from index 40 at (10, 10) to 59, and the
  // bump's ends (7, 10) and (3, 10) are vertices 46 and 54 (25 and 33 when clockwise).
  // Rotating by 50 (29) puts index 0 inside the bump, so the exit and entry indices lie more
  // than half the outline apart and the wrap form comes first.
  struct Case {
    bool clockwise;
    bool leftToRight;
    bool acrossIndexZero;
  };
  std::vector<Case> cases;
  for (bool cw : {false, true})
    for (bool ltr : {false, true})
      for (bool across : {false, true}) cases.push_back({cw, ltr, across});
  for (const Case& c : cases) {
    std::vector<Vec2> outline = TestShapes::Square({0, 0}, 10.0f, 0.5f);
    if (c.clockwise) outline = TestShapes::Reversed(outline);
    if (c.acrossIndexZero) outline = TestShapes::Rotated(outline, c.clockwise ? 29 : 50);
    ZoneShape z = ZoneOf(outline);
    const std::vector<Vec2> trail = c.leftToRight ? BumpTrail(3.0f, 7.0f) : BumpTrail(7.0f, 3.0f);
    z.SetPlayerExitPosition(Vec3(trail.front(), 0.0f));
    const uint32_t revision = z.revision;
    DrawZone(z, trail);
    const std::string name = std::string(c.clockwise ? "cw" : "ccw") + (c.leftToRight ? " ltr" : " rtl") +
                             (c.acrossIndexZero ? " across 0" : "");
    const int exit = z._indexExit;
    EXPECT_EQ(z.revision, revision + 1) << name;
    EXPECT_EQ(Crossings(z.zonePoints), 0) << name;
    EXPECT_NEAR(MathUtils::GetPolygonSurface(z.zonePoints), 116.0f, 0.6f) << name;
    EXPECT_NEAR(z.GetMeshArea(), 116.0f, 0.6f) << name;
    EXPECT_TRUE(z.IsOwnerHome()) << name;
    EXPECT_EQ(outline[size_t(z._indexEnter)], Vec2(c.leftToRight ? 7.0f : 3.0f, 10.0f)) << name;
    EXPECT_EQ(std::abs(z._indexEnter - exit) > 40, c.acrossIndexZero) << name;
  }
}

// The default circle: 126 vertices, vertex k at (k + 1)·0.008 turns.
std::vector<Vec2> DefaultCircle() {
  std::vector<Vec2> v;
  MakeZoneCircle({0, 0}, 10.0f, 10.0f, v);
  return v;
}

Vec2 Polar(float turns, float r) {
  const float a = turns * 2.0f * float(M_PI);
  return {r * std::cos(a), r * std::sin(a)};
}

// A balloon out of the circle at vertex 10 (0.088 turns): it leaves from just inside, on the
// vertex-11 side when `leaveHigh` (else the vertex-9 side), goes once round a circle of
// radius 2 whose bottom lies 0.5 outside the zone, and comes back to just outside on the
// other side of vertex 10. Trail points are about 0.5 apart.
std::vector<Vec2> Balloon(bool leaveHigh) {
  const float side = leaveHigh ? 1.0f : -1.0f;
  const Vec2 er = Polar(0.088f, 1.0f), et(-er.y, er.x);  // outward, and towards higher vertices
  const Vec2 centre = er * 12.5f;
  std::vector<Vec2> t = {Polar(0.088f + side * 0.001f, 9.8f)};
  for (int k = 0; k <= 24; ++k) {
    const float psi = side * (0.3f + (2.0f * float(M_PI) - 0.6f) * float(k) / 24.0f);
    t.push_back(centre + 2.0f * (-er * std::cos(psi) + et * std::sin(psi)));
  }
  t.push_back(Polar(0.088f - side * 0.001f, 10.2f));
  return t;
}

TEST(ZoneCapture, TrailBackBySameVertexReplacesItWithTheReversedTrail) {
  // Vertex 10 sits at 0.088 turns. The trail leaves on its vertex-11 side and comes back on its
  // vertex-9 side, so the reversed trail joins vertex 9 to its last point and its first to 11.
  const std::vector<Vec2> circle = DefaultCircle();
  const std::vector<Vec2> trail = Balloon(true);
  ZoneShape z = ZoneOf(circle);
  z.SetPlayerExitPosition(Vec3(trail.front(), 0.0f));
  ASSERT_EQ(z._indexExit, 10);
  DrawZone(z, trail);
  EXPECT_EQ(z._indexEnter, 10);
  EXPECT_EQ(z._indexExit, 11);  // moved on by one
  std::vector<Vec2> expected(circle.begin(), circle.begin() + 10);
  expected.insert(expected.end(), trail.rbegin(), trail.rend());
  expected.insert(expected.end(), circle.begin() + 11, circle.end());
  EXPECT_EQ(z.zonePoints, expected);
  EXPECT_EQ(Crossings(z.zonePoints), 0);
}

TEST(ZoneCapture, TrailBackBySameVertexTheOtherWayRoundIsNotTwisted) {
  // Mirrored: leaving on the vertex-9 side and back on the vertex-11 side. The reversed trail
  // would cross itself at the vertex and count the loop's area against the zone's; the trail
  // in order closes the loop onto the zone.
  const std::vector<Vec2> circle = DefaultCircle();
  const std::vector<Vec2> trail = Balloon(false);
  ZoneShape z = ZoneOf(circle);
  const float zoneArea = z.GetMeshArea();
  z.SetPlayerExitPosition(Vec3(trail.front(), 0.0f));
  DrawZone(z, trail);
  EXPECT_EQ(z._indexExit, 11);
  std::vector<Vec2> expected(circle.begin(), circle.begin() + 10);
  expected.insert(expected.end(), trail.begin(), trail.end());
  expected.insert(expected.end(), circle.begin() + 11, circle.end());
  EXPECT_EQ(z.zonePoints, expected);
  EXPECT_EQ(Crossings(z.zonePoints), 0);
  EXPECT_GT(z.GetMeshArea(), zoneArea);
}

TEST(ZoneCapture, TrailBackBySameVertexAroundTheWholeZoneKeepsTheLoop) {
  // A loop so large that it holds the zone: the second candidate, vertex 10 then the trail in
  // order, is the larger one.
  const std::vector<Vec2> circle = DefaultCircle();
  std::vector<Vec2> trail = {Polar(0.0890f, 9.6f)};  // 0.4 from vertex 10, which cleaning keeps
  for (int k = 1; k <= 80; ++k) trail.push_back(Polar(0.0890f + 0.9980f * float(k) / 80.0f, 10.2f + 8.0f * std::sin(float(M_PI) * float(k) / 80.0f)));
  ZoneShape z = ZoneOf(circle);
  z.SetPlayerExitPosition(Vec3(trail.front(), 0.0f));
  DrawZone(z, trail);
  std::vector<Vec2> expected = {circle[10]};
  expected.insert(expected.end(), trail.begin(), trail.end());
  EXPECT_EQ(z.zonePoints, expected);
}

TEST(ZoneCapture, HalfwayRoundTheCircleUsesTheDirectFormFirst) {
  // exit 0 and entry 63 on 126 vertices: c = n/2 exactly. The first candidate replaces
  // vertices 0 … 63 by the trail, the second keeps 0 … 62 and appends the reversed trail.
  const std::vector<Vec2> circle = DefaultCircle();
  struct Case {
    const char* name;
    float viaTurn;   // the side the trail goes round
    bool direct;     // which candidate is the larger
  };
  for (const Case& c : {Case{"round the upper half", 0.26f, true}, Case{"round the lower half", 0.76f, false}}) {
    std::vector<Vec2> trail = {Polar(0.0080f, 9.8f)};
    const float end = c.direct ? 0.5120f : 0.5120f - 1.0f;
    for (int k = 1; k <= 60; ++k) {
      const float u = float(k) / 60.0f;
      const float turn = c.direct ? 0.0080f + (end - 0.0080f) * u : 0.0080f - (0.0080f - end) * u;
      trail.push_back(Polar(turn, 10.2f + 3.0f * std::sin(float(M_PI) * u)));
    }
    ZoneShape z = ZoneOf(circle);
    // Vertex 125 lies on vertex 0, so the exit is given as an index, as the zone recorded it.
    z._indexExit = 0;
    DrawZone(z, trail);
    ASSERT_EQ(z._indexEnter, 63) << c.name;
    std::vector<Vec2> expected;
    if (c.direct) {
      expected = trail;
      expected.insert(expected.end(), circle.begin() + 64, circle.end());
    } else {
      expected.assign(circle.begin(), circle.begin() + 63);
      expected.insert(expected.end(), trail.rbegin(), trail.rend());
    }
    EXPECT_EQ(z.zonePoints, expected) << c.name;
    EXPECT_EQ(Crossings(z.zonePoints), 0) << c.name;
  }
}

TEST(ZoneCapture, CleaningWalksDownAndKeepsTheSuccessorOfARemovedPoint) {
  struct Case {
    const char* name;
    std::vector<Vec2> in, out;
  };
  const std::vector<Case> cases = {
      {"samples closer than 0.3 thinned", {{0, 0}, {0.1f, 0}, {0.2f, 0}, {0.6f, 0}, {1.2f, 0}}, {{0.2f, 0}, {0.6f, 0}, {1.2f, 0}}},
      // (6, 0) is 6 from its successor and goes; (9, 2) is then compared with (12, 0), 3.6 away.
      {"far vertex before the trail", {{9, 2}, {6, 0}, {12, 0}, {12.5f, 0}}, {{9, 2}, {12, 0}, {12.5f, 0}}},
      {"far vertices all the way down", {{0, 0}, {1, 0}, {7, 0}, {7.5f, 0}}, {{7, 0}, {7.5f, 0}}},
      {"last point stays, closing edge untested", {{0, 0}, {1, 0}, {2, 0}, {0.05f, 0}}, {{0, 0}, {1, 0}, {2, 0}, {0.05f, 0}}},
      {"one point", {{3, 3}}, {{3, 3}}},
  };
  for (const Case& c : cases) {
    std::vector<Vec2> v = c.in;
    CleanCapturedOutline(v);
    EXPECT_EQ(v, c.out) << c.name;
  }
}

TEST(ZoneCapture, OnePointTrailStillRebuilds) {
  ZoneShape z = ZoneOf(DefaultCircle());
  const Vec2 exit = Polar(0.088f, 9.9f);
  z.SetPlayerExitPosition(Vec3(exit, 0.0f));
  DrawZone(z, std::vector<Vec2>{exit});
  EXPECT_EQ(z.revision, 2u);
  ASSERT_EQ(z.zonePoints.size(), 126u);
  EXPECT_EQ(z.zonePoints[10], exit);  // vertex 10 replaced by the single point
  EXPECT_TRUE(z.IsOwnerHome());
}

TEST(ZoneCapture, DestroyedZoneOrEmptyTrailChangesNothing) {
  const std::vector<Vec2> trail = BumpTrail(3.0f, 7.0f);
  ZoneShape dead = ZoneOf(TestShapes::Square({0, 0}, 10.0f, 0.5f));
  dead.IsDestroyed = true;
  dead.SetPlayerExitPosition(Vec3(trail.front(), 0.0f));
  DrawZone(dead, trail);
  EXPECT_EQ(dead.revision, 1u);
  EXPECT_FALSE(dead.IsOwnerHome());
  ZoneShape alive = ZoneOf(TestShapes::Square({0, 0}, 10.0f, 0.5f));
  alive.SetPlayerExitPosition(Vec3(trail.front(), 0.0f));
  DrawZone(alive, {});
  EXPECT_EQ(alive.revision, 1u);
}

TEST(ZoneCapture, ExitIndexOffTheOutlineIsLoggedAndTakenFromTheTrail) {
  for (int bad : {-1, 80, 1000}) {
    ZoneShape z = ZoneOf(TestShapes::Square({0, 0}, 10.0f, 0.5f));
    z._indexExit = bad;
    LogCapture log;
    DrawZone(z, BumpTrail(3.0f, 7.0f));
    EXPECT_EQ(log.Count("ZONE: DrawZone with exit index"), 1u) << bad;
    EXPECT_NEAR(z.GetMeshArea(), 116.0f, 0.6f) << bad;
  }
}
}  // namespace

TEST(ZoneCapture, TrailHomePastItsStartKeepsTheZoneAndTheLoopUntwisted) {
  // Recorded from a match: the edge from the exit vertex to the trail's start crosses the
  // trail's way home, so both closures are bowties. Kept twisted, the outline dropped the
  // zone itself, and the neighbour's cut left it the small lobe at the join (2.27 units²).
  namespace F = TwistedJoinCapture;
  ZoneShape z = ZoneOf(F::kZone);
  ASSERT_EQ(z.zonePoints, F::kZone);
  z._indexExit = F::kExitIndex;
  DrawZone(z, F::kTrail);
  EXPECT_EQ(Crossings(z.zonePoints), 0);
  // The old zone is kept (but for the sliver of 0.05 between the arc the trail replaces and
  // the trail's last steps just outside it), and the ground the trail went round (about 121)
  // is added.
  const double before = TerritoryInvariant::Area(F::kZone), after = TerritoryInvariant::Area(z.zonePoints);
  EXPECT_LT(before - TerritoryInvariant::OverlapArea(F::kZone, z.zonePoints), 0.1);
  EXPECT_GT(after, before + 110.0);
  EXPECT_NEAR(z.GetMeshArea(), after, 1e-2 * after);
  // The neighbour loses all of that ground.
  std::vector<Vec2> kept;
  ASSERT_EQ(KeptGround(F::kNeighbour, TerritoryInvariant::Area(F::kNeighbour), z.zonePoints, nullptr, kept),
            GroundLoss::Cut);
  EXPECT_LT(TerritoryInvariant::OverlapArea(kept, z.zonePoints), 1e-3);
}

TEST(ZoneCapture, UntwistingAJoinTurnsTheLoopRoundAndKeepsEveryPoint) {
  // A square with a trail of three points whose join edge (last point → vertex 0) crosses the
  // trail's first edge: a bowtie. Afterwards no edge crosses, the points are the same.
  std::vector<Vec2> outline = {{0, 0}, {4, 0}, {4, 4}, {0, 4}, {-2, 5}, {-1, -2}, {-3, 1}};
  const std::vector<Vec2> trail = {{-2, 5}, {-1, -2}, {-3, 1}};
  ASSERT_GT(Crossings(outline), 0);
  std::vector<Vec2> untwisted = outline;
  EXPECT_TRUE(UntwistCaptureJoins(untwisted, trail));
  EXPECT_EQ(Crossings(untwisted), 0);
  std::vector<Vec2> a = outline, b = untwisted;
  auto less = [](Vec2 p, Vec2 q) { return p.x != q.x ? p.x < q.x : p.y < q.y; };
  std::sort(a.begin(), a.end(), less);
  std::sort(b.begin(), b.end(), less);
  EXPECT_EQ(a, b);
}
