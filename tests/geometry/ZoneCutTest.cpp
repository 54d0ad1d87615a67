#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "GeometryTestShapes.h"
#include "LogCapture.h"
#include "geometry/MathUtils.h"
#include "geometry/MeshUtils.h"
#include "geometry/ZoneCut.h"

namespace {
// The victim: the square [0, 10]² with a vertex every 0.5, counter-clockwise from (0, 0).
ZoneShape Victim() {
  ZoneShape z;
  z.GenerateZoneMesh(TestShapes::Square({0, 0}, 10.0f, 0.5f));
  return z;
}

// Cutting points 0.3 apart along x = `x`, from below the square to above it (or back down).
std::vector<Vec2> Pass(float x, bool up) {
  std::vector<Vec2> v;
  for (int k = 0; k <= 41; ++k) v.emplace_back(x, -2.05f + 0.3f * float(k));
  if (!up) v = TestShapes::Reversed(v);
  return v;
}

ZoneOwner OwnerAt(Vec2 p) { return {true, p}; }

TEST(ZoneCut, RunIsTheEntryPointThenTheSamplesInside) {
  const ZoneShape v = Victim();
  CutRuns runs;
  GetIntersections(v.zonePoints, Pass(3.0f, true), runs);
  ASSERT_EQ(runs.size(), 1u);
  const std::span<Vec2> run = runs[0];
  ASSERT_EQ(run.size(), 35u);
  EXPECT_NEAR(run[0].x, 3.0f, 1e-6f);
  EXPECT_NEAR(run[0].y, 0.0f, 1e-6f);  // where the path crossed in
  EXPECT_NEAR(run[1].y, 0.05f, 1e-5f);
  EXPECT_NEAR(run.back().y, 9.95f, 1e-5f);  // the last sample inside; the way out is not part of it
}

TEST(ZoneCut, ShortRunsLeaveTheZoneAsItWas) {
  struct Case {
    const char* name;
    std::vector<Vec2> path;
    size_t runLength;
  };
  const std::vector<Case> cases = {
      // one sample inside: the entry point and that sample
      {"one sample inside", {{-1, 5}, {0.2f, 5}, {-1, 5.5f}, {-2, 5.5f}}, 2},
      // in and out between two samples, across the corner: only the entry point
      {"between two samples", {{-0.5f, 1}, {1, -0.5f}, {3, -1}}, 1},
  };
  for (const Case& c : cases) {
    ZoneShape v = Victim();
    const std::vector<Vec2> before = v.zonePoints;
    CutRuns runs;
    GetIntersections(v.zonePoints, c.path, runs);
    ASSERT_EQ(runs.size(), 1u) << c.name;
    EXPECT_EQ(runs[0].size(), c.runLength) << c.name;
    CutZone(v, c.path, OwnerAt({5, 5}));
    EXPECT_EQ(v.zonePoints, before) << c.name;
    EXPECT_EQ(v.revision, 2u) << c.name;  // rebuilt all the same
  }
}

TEST(ZoneCut, KeepsThePieceOfTheOwnerWhateverItsSize) {
  struct Case {
    const char* name;
    bool ownerHome;
    Vec2 where;      // owner position, or the vertex it left by
    float area;      // of the piece kept
  };
  const std::vector<Case> cases = {
      {"home in the small piece", true, {1, 5}, 30.0f},
      {"home in the large piece", true, {8, 5}, 70.0f},
      {"away, left by the small piece", false, {0, 5}, 30.0f},
      {"away, left by the large piece", false, {10, 5}, 70.0f},
  };
  for (const Case& c : cases) {
    ZoneShape v = Victim();
    if (!c.ownerHome) v.SetPlayerExitPosition(Vec3(c.where, 0.0f));
    CutZone(v, Pass(3.0f, true), c.ownerHome ? OwnerAt(c.where) : ZoneOwner{});
    EXPECT_NEAR(v.GetMeshArea(), c.area, 0.3f) << c.name;
    EXPECT_NEAR(MathUtils::GetPolygonSurface(v.zonePoints), c.area, 0.3f) << c.name;
    if (c.ownerHome) {
      EXPECT_TRUE(MeshUtils::IsPointInside(c.where, v.zonePoints)) << c.name;
    } else {
      // The exit index now points into the new outline, at the vertex the owner left by.
      ASSERT_GE(v._indexExit, 0);
      ASSERT_LT(size_t(v._indexExit), v.zonePoints.size());
      EXPECT_EQ(v.zonePoints[size_t(v._indexExit)], c.where) << c.name;
      EXPECT_EQ(v._playerExitPosition, Vec3(c.where, 0.0f)) << c.name;
    }
  }
}

TEST(ZoneCut, OwnerAtHomeButNotFoundKeepsTheOutline) {
  ZoneShape v = Victim();
  const std::vector<Vec2> before = v.zonePoints;
  CutZone(v, Pass(3.0f, true), ZoneOwner{});
  EXPECT_EQ(v.zonePoints, before);
  EXPECT_EQ(v.revision, 1u);
}

TEST(ZoneCut, DestroyedVictimIsIgnored) {
  ZoneShape v = Victim();
  v.IsDestroyed = true;
  CutZone(v, Pass(3.0f, true), OwnerAt({1, 5}));
  EXPECT_NEAR(v.GetMeshArea(), 100.0f, 1e-3f);
  EXPECT_EQ(v.revision, 1u);
}

TEST(ZoneCut, SecondCrossingCutsOnlyWhatIsLeft) {
  // Up through x = 3, over the top, down through x = 7.
  std::vector<Vec2> path = Pass(3.0f, true);
  for (int k = 1; k <= 13; ++k) path.emplace_back(3.0f + 0.3f * float(k), path.back().y);
  const std::vector<Vec2> down = Pass(7.0f, false);
  path.insert(path.end(), down.begin(), down.end());
  struct Case {
    const char* name;
    Vec2 owner;
    float area;
  };
  const std::vector<Case> cases = {
      {"owner left of both: the second run lies in the dropped piece", {1, 5}, 30.0f},
      {"owner between them: the second run cuts the kept piece again", {5, 5}, 40.0f},
      {"owner right of both", {9, 5}, 30.0f},
  };
  for (const Case& c : cases) {
    ZoneShape v = Victim();
    CutRuns runs;
    GetIntersections(v.zonePoints, path, runs);
    ASSERT_EQ(runs.size(), 2u);
    CutZone(v, path, OwnerAt(c.owner));
    EXPECT_NEAR(v.GetMeshArea(), c.area, 0.5f) << c.name;
    EXPECT_TRUE(MeshUtils::IsPointInside(c.owner, v.zonePoints)) << c.name;
  }
}

TEST(ZoneCut, LaterRunMadeOfOutlineVerticesIsSkipped) {
  // A run along the bottom side, every point of it a vertex of the outline. As the only run
  // it is applied; after a run that was skipped for being too short it is not, because every
  // later run must pass the inside check, which a run of vertices fails.
  const std::vector<Vec2> alongBottom = {{0.5f, -1}, {0.5f, 0}, {1, 0},   {1.5f, 0}, {2, 0}, {2.5f, 0}, {3, 0},
                                         {3.5f, 0}, {4, 0},      {4.5f, 0}, {5, 0},   {5.5f, 0}, {6, 0}, {6, -1}};
  const std::vector<Vec2> poke = {{-1, 5}, {0.2f, 5}, {-1, 5.5f}, {-2, 5.5f}};
  std::vector<Vec2> pokeThenBottom = poke;
  pokeThenBottom.emplace_back(-2, -1);  // round the corner outside
  pokeThenBottom.insert(pokeThenBottom.end(), alongBottom.begin(), alongBottom.end());

  ZoneShape alone = Victim();
  const std::vector<Vec2> before = alone.zonePoints;
  CutZone(alone, alongBottom, OwnerAt({5, 5}));
  EXPECT_NE(alone.zonePoints, before);
  EXPECT_NEAR(alone.GetMeshArea(), 100.0f, 0.01f);

  ZoneShape second = Victim();
  CutRuns runs;
  GetIntersections(second.zonePoints, pokeThenBottom, runs);
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_EQ(runs[0].size(), 2u);
  EXPECT_FALSE(CuttingSegmentIsInCurrentZone(runs[1], second.zonePoints));
  CutZone(second, pokeThenBottom, OwnerAt({5, 5}));
  EXPECT_EQ(second.zonePoints, before);
}

TEST(ZoneCut, RunBetweenTheLastAndTheFirstVertexBitesTheZone) {
  // The run enters by vertex 0 at (0, 0) and leaves by vertex 79 at (0, 0.5): the split by
  // index leaves no second piece, which is logged, and the bite across the closing edge is
  // taken out instead.
  const std::vector<Vec2> path = {{-1, 0.1f}, {0.3f, 0.1f}, {0.6f, 0.25f}, {0.3f, 0.45f}, {0.1f, 0.48f}, {-1, 0.6f}, {-2, 0.6f}};
  ZoneShape v = Victim();
  LogCapture log;
  CutZone(v, path, OwnerAt({5, 5}));
  EXPECT_EQ(log.Count("ZONE: exception out of range"), 1u);
  EXPECT_GE(v.zonePoints.size(), 75u);
  EXPECT_LT(v.GetMeshArea(), 100.0f);
  EXPECT_GT(v.GetMeshArea(), 99.5f);
  EXPECT_TRUE(MeshUtils::IsPointInside(Vec2(5, 5), v.zonePoints));
}

TEST(ZoneCut, MergeWithAnEmptyPieceIsLoggedAndYieldsTheRun) {
  std::vector<Vec2> run = {{1, 1}, {2, 2}, {3, 1}};
  std::vector<Vec2> out;
  LogCapture log;
  MergeSegmentsForNewZone(run, {}, run[0], out);
  EXPECT_EQ(log.Count("ZONE: exception out of range"), 1u);
  EXPECT_EQ(out, run);
}

TEST(ZoneCut, MergeLeavesTowardsTheNearerNeighbourAndReturnsAlongTheRun) {
  // Piece 2 of the square cut at x = 3: its list jumps from (2.5, 0) to (2.5, 10) across the
  // cut; the walk must go the other way round.
  const std::vector<Vec2> square = TestShapes::Square({0, 0}, 10.0f, 0.5f);
  std::vector<Vec2> piece1, piece2;
  GetSegmentCutted(square, {3, 0}, {3, 9.95f}, piece1, piece2);
  ASSERT_EQ(piece1.size(), 49u);  // vertices 6 … 54
  EXPECT_EQ(piece1.front(), Vec2(3, 0));
  EXPECT_EQ(piece1.back(), Vec2(3, 10));
  ASSERT_EQ(piece2.size(), 31u);
  std::vector<Vec2> run = {{3, 0}, {3, 5}, {3, 9.95f}};
  std::vector<Vec2> m2;
  MergeSegmentsForNewZone(run, piece2, run[0], m2);
  EXPECT_EQ(m2.front(), Vec2(2.5f, 0));
  EXPECT_EQ(m2[1], Vec2(2, 0));
  EXPECT_EQ(m2[piece2.size() - 1], Vec2(2.5f, 10));
  EXPECT_EQ(m2.back(), Vec2(3, 0));  // the run, now reversed, ends where the walk began
  EXPECT_EQ(run.front(), Vec2(3, 9.95f));
  EXPECT_NEAR(MathUtils::GetPolygonSurface(m2), 30.0f, 0.3f);
}

TEST(ZoneCut, CleaningSkipsThePointAfterARemoval) {
  struct Case {
    const char* name;
    std::vector<Vec2> in, out;
  };
  const std::vector<Case> cases = {
      // (1.05) goes; (1.08) is then compared with (2), not with (1), so it stays.
      {"after removal", {{0, 0}, {1, 0}, {1.05f, 0}, {1.08f, 0}, {2, 0}}, {{0, 0}, {1, 0}, {1.08f, 0}, {2, 0}}},
      {"point 0 untested", {{0, 0}, {0.05f, 0}, {1, 0}}, {{0, 0}, {0.05f, 0}, {1, 0}}},
      {"far point", {{0, 0}, {1, 0}, {7, 0}, {7.5f, 0}}, {{0, 0}, {1, 0}, {7.5f, 0}}},
      {"closing edge untested", {{0, 0}, {1, 0}, {2, 0}, {0.01f, 0}}, {{0, 0}, {1, 0}, {2, 0}, {0.01f, 0}}},
  };
  for (const Case& c : cases) {
    std::vector<Vec2> v = c.in;
    CleanCutOutline(v);
    EXPECT_EQ(v, c.out) << c.name;
  }
}

TEST(ZoneCut, RunLoopsAreTakenOut) {
  struct Case {
    const char* name;
    std::vector<Vec2> in, out;
  };
  const std::vector<Case> cases = {
      {"crossing", {{0, 0}, {0, 2}, {-1, 2}, {-1, 1}, {1, 1}, {1, 3}}, {{0, 0}, {0, 1}, {1, 1}, {1, 3}}},
      {"touching at a sample", {{0, 0}, {0, 1}, {-1, 2}, {-1, 1}, {0, 1}, {0, 3}}, {{0, 0}, {0, 1}, {0, 3}}},
      {"no loop", {{0, 0}, {0, 1}, {1, 2}, {2, 2}}, {{0, 0}, {0, 1}, {1, 2}, {2, 2}}},
  };
  for (const Case& c : cases) {
    std::vector<Vec2> run = c.in;
    RemoveRunLoops(run);
    EXPECT_EQ(run, c.out) << c.name;
  }
}

TEST(ZoneCut, LoopInsideTheVictimIsNotCountedTwice) {
  // Up through x = 3 with a loop of radius 1 hung at (3, 5.15) on the owner's side. Joined to
  // the piece as it is, the loop would run the same way round as the piece and count twice.
  std::vector<Vec2> path;
  for (int k = 0; k <= 24; ++k) path.emplace_back(3.0f, -2.05f + 0.3f * float(k));
  const Vec2 centre(2.0f, path.back().y);
  for (int k = 1; k <= 24; ++k) {
    const float a = 2.0f * float(M_PI) * float(k) / 24.0f;
    path.emplace_back(centre.x + std::cos(a), centre.y + std::sin(a));
  }
  path.back() = Vec2(3.0f, centre.y);
  for (int k = 1; k <= 22; ++k) path.emplace_back(3.0f, centre.y + 0.3f * float(k));
  ZoneShape v = Victim();
  CutZone(v, path, OwnerAt({0.5f, 8.0f}));
  EXPECT_NEAR(v.GetMeshArea(), 30.0f, 0.3f);
  EXPECT_NEAR(MathUtils::GetPolygonSurface(v.zonePoints), 30.0f, 0.3f);
}

TEST(ZoneCut, PathOverANarrowSlotNeverGrowsTheVictim) {
  // The square with a slot 0.2 wide from its top down to y = 2. A path across at y = 5 steps
  // over the slot between two samples, so its one run has a stretch outside the zone; the
  // piece joined to that run would cover the slot and more. Below the slot the same path cuts.
  std::vector<Vec2> o;
  auto walk = [&](Vec2 a, Vec2 b) {
    const int n = std::max(1, int(glm::distance(a, b) / 0.5f + 0.5f));
    for (int k = 0; k < n; ++k) o.push_back(a + (b - a) * (float(k) / float(n)));
  };
  walk({0, 0}, {10, 0});
  walk({10, 0}, {10, 10});
  walk({10, 10}, {5.1f, 10});
  walk({5.1f, 10}, {5.1f, 2});
  walk({5.1f, 2}, {4.9f, 2});
  walk({4.9f, 2}, {4.9f, 10});
  walk({4.9f, 10}, {0, 10});
  walk({0, 10}, {0, 0});
  struct Case {
    float y;
    float area;
  };
  for (const Case& c : {Case{5.0f, 98.4f}, Case{1.0f, 88.4f}}) {
    ZoneShape v;
    v.GenerateZoneMesh(o);
    const float before = v.GetMeshArea();
    std::vector<Vec2> path;
    for (int k = 0; k <= 45; ++k) path.emplace_back(-1.15f + 0.3f * float(k), c.y);
    LogCapture log;
    CutZone(v, path, OwnerAt({2, 8.5f}));
    EXPECT_LE(v.GetMeshArea(), before) << c.y;
    EXPECT_NEAR(v.GetMeshArea(), c.area, 0.05f) << c.y;
    EXPECT_EQ(log.Count("would grow"), c.y == 5.0f ? 1u : 0u) << c.y;
  }
}

TEST(ZoneCut, NearestIndexTakesTheLowestOnTies) {
  const std::vector<Vec2> pts = {{0, 0}, {2, 0}, {1, 1}, {1, -1}};
  EXPECT_EQ(GetNearestIndex(pts, {1, 0}), 0);
  EXPECT_EQ(GetNearestIndex(pts, {1, 0.2f}), 2);
  EXPECT_EQ(GetNearestIndex({}, {1, 0}), 0);
}
}  // namespace
