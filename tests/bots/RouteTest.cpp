// Route planning: the four loop shapes leg by leg, and the random choice of shape, side, start
// and leg lengths.
#include <gtest/gtest.h>

#include <array>
#include <set>
#include <utility>

#include "bots/IA.h"
#include "match/Zone.h"
#include "platform/core/Random.h"

namespace {
struct RouteCase {
  int shape;
  int s;
  // The start, the ends of four legs and the return to the start. A leg length applies to x and y
  // separately, so a leg of 3 is a diagonal step: up with s = -1 goes (0, 0), (-3, 3), (0, 6), (3,
  // 3), (6, 0).
  std::array<Vec2, 6> expected;  // from (0, 0) with every leg length 3
};

// Worked out by hand from the table of legs: shape "up" with s = -1 is the documented example.
const RouteCase kRoutes[] = {
    {IA::Up, -1, {{{0, 0}, {-3, 3}, {0, 6}, {3, 3}, {6, 0}, {0, 0}}}},
    {IA::Up, +1, {{{0, 0}, {3, 3}, {6, 6}, {9, 3}, {12, 0}, {0, 0}}}},
    {IA::Down, -1, {{{0, 0}, {-3, -3}, {-6, -6}, {-9, -3}, {-12, 0}, {0, 0}}}},
    {IA::Down, +1, {{{0, 0}, {3, -3}, {0, -6}, {-3, -3}, {-6, 0}, {0, 0}}}},
    {IA::Left, -1, {{{0, 0}, {-3, -3}, {-6, 0}, {-3, 3}, {0, 6}, {0, 0}}}},
    {IA::Left, +1, {{{0, 0}, {-3, 3}, {-6, 6}, {-3, 9}, {0, 12}, {0, 0}}}},
    {IA::Right, -1, {{{0, 0}, {3, -3}, {6, -6}, {3, -9}, {0, -12}, {0, 0}}}},
    {IA::Right, +1, {{{0, 0}, {3, 3}, {6, 0}, {3, -3}, {0, -6}, {0, 0}}}},
};

TEST(Route, EveryShapeAndSideWithLegsOfThree) {
  IA ia;
  // Equal lower and upper limits take the chance out of the leg lengths, so exact points can be
  // compared.
  ia._wanderDistance = {3, 3};
  for (const RouteCase& c : kRoutes) {
    const std::vector<Vec3> route = ia.BuildRoute(c.shape, c.s, {0, 0, 0});
    ASSERT_EQ(route.size(), 6u);
    for (size_t i = 0; i < 6; ++i)
      EXPECT_EQ(route[i], Vec3(c.expected[i], 0)) << "shape " << c.shape << " s " << c.s << " point " << i;
  }
}

TEST(Route, OnePointMovesOnlyForLegsOneToFour) {
  IA ia;
  ia._wanderDistance = {3, 3};
  const Vec3 from(1, 2, 0);
  for (int shape = IA::Up; shape <= IA::Right; ++shape) {
    // Leg 0 is the start itself and leg 5 the way back, so neither is computed as a step from the
    // given point.
    EXPECT_EQ(ia.ChooseNewRandomWorldDest(from, shape, 1, 0), from);
    EXPECT_EQ(ia.ChooseNewRandomWorldDest(from, shape, 1, 5), from);
    EXPECT_NE(ia.ChooseNewRandomWorldDest(from, shape, 1, 4), from);
  }
  EXPECT_EQ(ia.ChooseNewRandomWorldDest(from, 7, 1, 1), from) << "no such shape";
}

// Which shape and side a route is, from the signs of its legs; {0, 0} when it is none.
std::pair<int, int> Classify(const std::vector<Vec3>& r) {
  // Zero would count as negative, which does not matter here because each leg covers at least 3 on
  // both axes.
  auto sign = [](float v) { return v > 0 ? 1 : -1; };
  int legs[4][2];
  for (int i = 0; i < 4; ++i) {
    legs[i][0] = sign(r[size_t(i) + 1].x - r[size_t(i)].x);
    legs[i][1] = sign(r[size_t(i) + 1].y - r[size_t(i)].y);
  }
  // Legs 2-4 by shape; leg 1 carries the side s in x (up, down) or y (left, right).
  const int rest[5][3][2] = {{}, {{1, 1}, {1, -1}, {1, -1}}, {{-1, -1}, {-1, 1}, {-1, 1}},
                             {{-1, 1}, {1, 1}, {1, 1}}, {{1, -1}, {-1, -1}, {-1, -1}}};
  // The shape's value is the row in `rest`, so the enum must run from 1 to 4 as up, down, left,
  // right. Row 0 is empty, which leaves {0, 0} free to mean no match.
  for (int shape = IA::Up; shape <= IA::Right; ++shape) {
    bool same = true;
    for (int i = 0; i < 3; ++i) same = same && legs[i + 1][0] == rest[shape][i][0] && legs[i + 1][1] == rest[shape][i][1];
    if (!same) continue;
    const bool vertical = shape == IA::Up || shape == IA::Down;
    const int fixed = vertical ? legs[0][1] : legs[0][0];
    // Leg 1 has one axis set by the shape: y is +1 for up and -1 for down, x is -1 for left and +1
    // for right. The other axis is the side, returned as the second value.
    const int wanted = shape == IA::Up || shape == IA::Left ? (vertical ? 1 : -1) : (vertical ? -1 : 1);
    if (fixed == wanted) return {shape, vertical ? legs[0][0] : legs[0][1]};
  }
  return {0, 0};
}

TEST(Route, RandomRoutesStartAndEndOnTheOutlineWithLegsOfThreeToTen) {
  Random::InitState(11);
  Zone zone;
  zone.GetPoints() = {{10, 10}, {14, 10}, {14, 14}, {10, 14}};
  // The wander distance keeps its default here, so the limits of 3 and 10 checked below hold for
  // that default.
  IA ia;
  ia._zone = &zone;
  std::set<std::pair<int, int>> seen;
  for (int i = 0; i < 400; ++i) {
    // A hunt and an old path are set up anew each time, so that the checks for their clearing have
    // something to clear.
    ia._hunting = true;
    ia._waypointsPath = {{1, 1, 0}};
    ia.ChooseRandomDestinations();
    const std::vector<Vec3>& r = ia._waypoints;
    ASSERT_EQ(r.size(), 6u);
    EXPECT_FALSE(ia._hunting) << "a new route ends any hunt";
    EXPECT_TRUE(ia._waypointsPath.empty());
    EXPECT_EQ(r[5], r[0]);
    // The start has to be one of the outline's own points, not a spot between two of them.
    EXPECT_NE(std::find(zone.GetPoints().begin(), zone.GetPoints().end(), Vec2(r[0])), zone.GetPoints().end());
    for (size_t leg = 0; leg < 4; ++leg) {
      // Absolute values, since the direction differs by shape and side while the range is the same
      // on both axes.
      const Vec3 d = glm::abs(r[leg + 1] - r[leg]);
      EXPECT_TRUE(d.x >= 3 && d.x <= 10 && d.y >= 3 && d.y <= 10) << "leg " << leg << " of route " << i;
      EXPECT_EQ(r[leg + 1].z, 0.0f);
    }
    const auto kind = Classify(r);
    ASSERT_NE(kind.first, 0) << "route " << i << " is none of the four shapes";
    seen.insert(kind);
  }
  // Four shapes times two sides. With even odds, 400 routes leave practically no chance of missing
  // one.
  EXPECT_EQ(seen.size(), 8u) << "every shape with both sides";
}
}  // namespace
