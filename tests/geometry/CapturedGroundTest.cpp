// After a return home no other territory keeps ground inside the capturer's new territory;
// each keeps the piece of its owner, of its owner's exit, or its largest piece.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "GeometryTestShapes.h"
#include "LogCapture.h"
#include "geometry/CapturedGround.h"
#include "geometry/MeshUtils.h"
#include "geometry/ZoneCapture.h"
#include "support/TerritoryInvariant.h"

namespace {
// The square [0, 10]² with a vertex every 0.5.
ZoneShape Victim() {
  ZoneShape z;
  z.GenerateZoneMesh(TestShapes::Square({0, 0}, 10.0f, 0.5f));
  return z;
}

ZoneShape ZoneOf(std::vector<Vec2> outline) {
  ZoneShape z;
  z.GenerateZoneMesh(outline);
  return z;
}

std::vector<Vec2> Rect(float x0, float y0, float x1, float y1) { return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}; }

// A trail through the given corners, sampled every 0.5 as a participant samples it.
std::vector<Vec2> Sampled(const std::vector<Vec2>& corners) {
  std::vector<Vec2> out{corners[0]};
  for (size_t i = 1; i < corners.size(); ++i) {
    const int steps = std::max(1, int(std::ceil(glm::distance(corners[i - 1], corners[i]) / 0.5f)));
    for (int k = 1; k <= steps; ++k) out.push_back(glm::mix(corners[i - 1], corners[i], float(k) / float(steps)));
  }
  return out;
}

TEST(CapturedGround, VictimKeepsThePieceOfItsOwnerItsExitOrItsLargest) {
  struct Case {
    const char* name;
    std::vector<Vec2> capture;
    bool home, found;
    Vec2 where;  // the owner's position (home) or the vertex it left by (away)
    float area;  // of what the victim keeps
  };
  const std::vector<Vec2> band = Rect(3, -1, 5, 11);  // leaves [0, 3] (30) and [5, 10] (50)
  const std::vector<Case> cases = {
      {"home, on the far side of a crossing", Rect(-10, -2, 4, 12), true, true, {8, 5}, 60},
      {"home, in the small piece", band, true, true, {1, 5}, 30},
      {"home, in the large piece", band, true, true, {8, 5}, 50},
      {"home, standing on the captured ground", band, true, true, {4, 5}, 50},
      {"home, owner not found", band, true, false, {1, 5}, 50},
      {"away, left by the small piece", band, false, true, {0, 5}, 30},
      {"away, left by the large piece", band, false, true, {10, 5}, 50},
      {"away, left by a vertex now captured", band, false, true, {4, 0}, 50},
  };
  for (const Case& c : cases) {
    ZoneShape v = Victim();
    if (!c.home) v.SetPlayerExitPosition(Vec3(c.where, 0));
    const ZoneShape capturer = ZoneOf(c.capture);
    EXPECT_EQ(int(TakeCapturedGround(v, capturer, {c.found, c.where})), int(GroundLoss::Cut)) << c.name;
    EXPECT_NEAR(v.GetMeshArea(), c.area, 1e-3) << c.name;
    EXPECT_LT(TerritoryInvariant::OverlapArea(v.zonePoints, capturer.zonePoints), 1e-4) << c.name;
    if (!c.home) {
      // The exit index points into the new outline, at the exit vertex where it was kept.
      ASSERT_GE(v._indexExit, 0) << c.name;
      ASSERT_LT(size_t(v._indexExit), v.zonePoints.size()) << c.name;
      if (c.area == 30 ? c.where.x < 3 : c.where.x > 5) {
        EXPECT_EQ(v.zonePoints[size_t(v._indexExit)], c.where) << c.name;
      }
    }
  }
}

TEST(CapturedGround, EnclosedOrCoveredIsLeftWithNothingApartIsUntouched) {
  struct Case {
    const char* name;
    std::vector<Vec2> capture;
    GroundLoss loss;
  };
  const std::vector<Case> cases = {
      {"enclosed by the new territory", TestShapes::Circle({5, 5}, 9, 200), GroundLoss::Emptied},
      {"covered to its edges", TestShapes::Square({0, 0}, 10.0f, 0.5f), GroundLoss::Emptied},
      {"only dust left", Rect(-1, -1, 11, 10.0005f), GroundLoss::Emptied},
      {"apart", Rect(12, 0, 20, 10), GroundLoss::None},
      {"touching along a side", Rect(10, 0, 20, 10), GroundLoss::None},
  };
  for (const Case& c : cases) {
    ZoneShape v = Victim();
    const std::vector<Vec2> before = v.zonePoints;
    const uint32_t revision = v.revision;
    EXPECT_EQ(int(TakeCapturedGround(v, ZoneOf(c.capture), {true, {5, 5}})), int(c.loss)) << c.name;
    EXPECT_EQ(v.zonePoints, before) << c.name;
    EXPECT_EQ(v.revision, revision) << c.name;
  }
  ZoneShape dead = Victim();
  dead.IsDestroyed = true;
  EXPECT_EQ(int(TakeCapturedGround(dead, ZoneOf(Rect(-1, -1, 11, 11)), {true, {5, 5}})), int(GroundLoss::None));
}

// A side of the capturer that crosses the victim's at a shallow angle takes a wedge smaller
// than the shared ground allowed between territories; it is still taken, or the two would be
// left sharing it.
TEST(CapturedGround, AWedgeTakenAtAShallowCrossingIsCutNotTakenForATouch) {
  ZoneShape v = Victim();
  // The side meets x = 10 at y = 4 and lies 1e-4 inside at y = 10: a wedge of 3e-4 units².
  const ZoneShape capturer = ZoneOf({{10.0000833f, -1}, {20, -1}, {20, 11}, {9.9998833f, 11}});
  const double shared = TerritoryInvariant::OverlapArea(v.zonePoints, capturer.zonePoints);
  ASSERT_GT(shared, 2e-4);
  ASSERT_LT(shared, 1e-3);
  EXPECT_EQ(int(TakeCapturedGround(v, capturer, {true, {5, 5}})), int(GroundLoss::Cut));
  EXPECT_LT(TerritoryInvariant::OverlapArea(v.zonePoints, capturer.zonePoints), 1e-5);
}

// Whole returns home: the trail from the capturer's circle, the capture, then the victim.
TEST(CapturedGround, NoGroundLeftInsideAfterTheTripsThatUsedToLeaveSome) {
  struct Case {
    const char* name;
    std::vector<Vec2> victim;
    std::vector<Vec2> trail;  // from the exit point to the last point outside
    Vec2 owner;
    bool emptied;
  };
  const std::vector<Case> cases = {
      // The loop goes round the victim without touching it.
      {"encloses without entering", Rect(7, -1, 9, 1),
       {{5, 0.3f}, {6, 4}, {12, 4}, {12, -4}, {6, -4}, {4.9f, -0.5f}}, {8, 0}, true},
      // The victim overlaps the home circle already; the trip starts and ends in the overlap.
      {"starts inside ground already shared", Rect(3, -2, 9, 2),
       {{4.8f, 0.9f}, {6, 1.5f}, {8, 1.5f}, {10, 1}, {10, -1}, {8, -1.5f}, {6, -1.5f}, {4.8f, -1.0f}}, {8.9f, 1.9f}, false},
      // The trail comes home through a corner of the victim.
      {"comes home through a corner", Rect(5.5f, -6, 9, -1.2f),
       {{4.8f, 1.2f}, {7, 3}, {10, 2}, {10, -2}, {7, -2.5f}, {5, -1.5f}, {4.6f, -1.0f}}, {8, -5}, false},
      // The owner stands in the ground taken.
      {"owner on the captured side", Rect(6, -1, 11, 1),
       {{4.9f, 0.8f}, {8, 2}, {9, 0}, {8, -2}, {4.9f, -0.9f}}, {7, 0}, false},
  };
  for (const Case& c : cases) {
    ZoneShape home = ZoneOf(TestShapes::Circle({0, 0}, 5, 126));
    const std::vector<Vec2> trail = Sampled(c.trail);
    home.SetPlayerExitPosition(Vec3(trail.front(), 0));
    DrawZone(home, trail);
    home.ReinitPlayerExitPosition();
    ZoneShape v = ZoneOf(c.victim);
    const double before = TerritoryInvariant::Area(v.zonePoints);
    const GroundLoss loss = TakeCapturedGround(v, home, {true, c.owner});
    EXPECT_EQ(loss == GroundLoss::Emptied, c.emptied) << c.name;
    if (loss == GroundLoss::Emptied) continue;
    EXPECT_EQ(int(loss), int(GroundLoss::Cut)) << c.name;
    EXPECT_LT(TerritoryInvariant::OverlapArea(v.zonePoints, home.zonePoints), 1e-3) << c.name;
    EXPECT_LT(v.GetMeshArea(), before - 0.5) << c.name;
  }
}
// A fuzzed capture that passes through a corner of the victim along a line the victim's next
// side leaves at a shallow angle, and whose grown corner lands exactly on the victim's side
// coming into that corner. The sliver between the two (0.0011 units²) is shared ground: it is
// taken, not left with an answer of nothing in common.
TEST(CapturedGround, ACaptureThroughACornerAlongAShallowSideTakesTheSliver) {
  const std::vector<Vec2> victim = {{7.5f, -128}, {-128, -128}, {-127.5f, 0.5f}, {-127.5f, -127.5f}};
  const ZoneShape capturer = ZoneOf({{10, 9.5f}, {10, 9}, {10, 8.5f}, {10, 64}, {10, -27.75f}, {-62, 10},
                                     {1.5f, 6.5f}, {1, -127.5f}, {-127.5f, 0}, {-118, 10}, {10, 0},
                                     {64, -128}, {-128, -127.5f}, {-127.5f, -127.5f}, {-63.5f, -127.5f}, {0, 0}});
  ASSERT_GT(TerritoryInvariant::OverlapArea(victim, capturer.zonePoints), 1e-3);
  ZoneShape v = ZoneOf(victim);
  LogCapture log;
  EXPECT_EQ(int(TakeCapturedGround(v, capturer, {true, {10, 0.5f}})), int(GroundLoss::Cut));
  EXPECT_TRUE(log.lines.empty());
  EXPECT_LE(TerritoryInvariant::OverlapArea(v.zonePoints, capturer.zonePoints), 1e-3);
  EXPECT_LE(TerritoryInvariant::OutsideArea(v.zonePoints, victim), 1e-3);
  EXPECT_LT(TerritoryInvariant::Area(v.zonePoints), TerritoryInvariant::Area(victim));
}
}  // namespace
