/*
 * Checks polygon area, path thinning, projection onto a segment, convexity and segment crossing on
 * small shapes that can be worked out by hand. The expectations fix the behaviour at the borders:
 * strict comparisons, clamped ends, what empty or too short input gives, and which out parameters
 * stay unwritten. Where a test walks a table, the failure message carries the case's name or its
 * x. The two shared squares have the same corners in opposite winding.
 */
#include <gtest/gtest.h>

#include <vector>

#include "geometry/MathUtils.h"

namespace {
const std::vector<Vec2> kSquareCcw = {{0, 0}, {2, 0}, {2, 2}, {0, 2}};
const std::vector<Vec2> kSquareCw = {{0, 0}, {0, 2}, {2, 2}, {2, 0}};

TEST(MathUtils, PolygonSurfaceIgnoresWindingAndNeedsThreePoints) {
  EXPECT_FLOAT_EQ(MathUtils::GetPolygonSurface(kSquareCcw), 4.0f);
  EXPECT_FLOAT_EQ(MathUtils::GetPolygonSurface(kSquareCw), 4.0f);
  // A repeated closing point only adds a zero-length edge.
  std::vector<Vec2> closed = kSquareCw;
  closed.push_back(closed.front());
  EXPECT_FLOAT_EQ(MathUtils::GetPolygonSurface(closed), 4.0f);
  EXPECT_EQ(MathUtils::GetPolygonSurface({}), 0.0f);
  // One or two points enclose nothing. The comparison with 0 is exact, so no rounding residue may
  // come through.
  const std::vector<Vec2> one = {{3, 4}}, two = {{3, 4}, {-7.5f, 1.25f}};
  EXPECT_EQ(MathUtils::GetPolygonSurface(one), 0.0f);
  EXPECT_EQ(MathUtils::GetPolygonSurface(two), 0.0f);
}

TEST(MathUtils, ClosenessIsStrict) {
  const std::vector<Vec2> path = {{0, 0}, {3, 0}};
  EXPECT_TRUE(MathUtils::IsPositionCloseToPath(path, {3, 0.9f}, 1.0f));
  EXPECT_FALSE(MathUtils::IsPositionCloseToPath(path, {3, 1.0f}, 1.0f));  // squared distance 1 is not < 1
  EXPECT_FALSE(MathUtils::IsPositionCloseToPath({}, {0, 0}, 1.0f));

  // The second argument is the one thinned: (0, 0.5) and (3, -0.5) lie 0.5 from a path point and
  // go, while (1, 5) and (2, 2) are further than 1 from the path and stay in their order.
  std::vector<Vec2> points = {{0, 0.5f}, {1, 5}, {3, -0.5f}, {2, 2}};
  MathUtils::RemoveClosePathToAnother(path, points, 1.0f);
  EXPECT_EQ(points, (std::vector<Vec2>{{1, 5}, {2, 2}}));
}

TEST(MathUtils, RemoveClosePointsComparesThePointAfterARemovalWithItsSuccessor) {
  struct Case {
    const char* name;
    std::vector<Vec2> in;
    bool looped;
    std::vector<Vec2> out;
  };
  // A squared distance: 0.25² is 0.0625, so points 0.2 apart (0.04) are close and points 0.3 apart
  // (0.09) are not.
  const float thr = 0.25f * 0.25f;
  // In the run of close points, 0.1 goes against 0, then 0.3 goes against 0.2, and 0.4 has no
  // successor left to compare with. In the looped case the last point is close to point 0 (squared
  // distance 0.02), and point 0 is the one dropped.
  const std::vector<Case> cases = {
      // 0.1 goes (close to 0); then 0.2 is compared with 0.5, not with 0, so it stays.
      {"after removal", {{0, 0}, {0.1f, 0}, {0.2f, 0}, {0.5f, 0}}, false, {{0, 0}, {0.2f, 0}, {0.5f, 0}}},
      {"run of close points", {{0, 0}, {0.1f, 0}, {0.2f, 0}, {0.3f, 0}, {0.4f, 0}}, false, {{0, 0}, {0.2f, 0}, {0.4f, 0}}},
      {"nothing close", {{0, 0}, {1, 0}, {2, 0}}, false, {{0, 0}, {1, 0}, {2, 0}}},
      {"looped drops point 0", {{0, 0}, {1, 0}, {1, 1}, {0.1f, 0.1f}}, true, {{1, 0}, {1, 1}, {0.1f, 0.1f}}},
      {"open keeps point 0", {{0, 0}, {1, 0}, {1, 1}, {0.1f, 0.1f}}, false, {{0, 0}, {1, 0}, {1, 1}, {0.1f, 0.1f}}},
      {"single point is not its own neighbour", {{4, 4}}, true, {{4, 4}}},
      {"empty", {}, true, {}},
  };
  for (const Case& c : cases) {
    // Thinning works in place, so each case runs on a copy of its const input.
    std::vector<Vec2> path = c.in;
    MathUtils::RemoveClosePointsInPath(path, thr, c.looped);
    EXPECT_EQ(path, c.out) << c.name;
  }
}

TEST(MathUtils, SegmentProjection) {
  const Vec2 a(0, 0), b(10, 0);
  EXPECT_FLOAT_EQ(MathUtils::PointTimeOnSegment(a, b, {2.5f, 7}), 0.25f);
  // Unclamped, these two would give -0.3 and 1.3.
  EXPECT_EQ(MathUtils::PointTimeOnSegment(a, b, {-3, 1}), 0.0f);
  EXPECT_EQ(MathUtils::PointTimeOnSegment(a, b, {13, 1}), 1.0f);
  // A segment of zero length has one point; the projection must not be NaN.
  EXPECT_EQ(MathUtils::PointTimeOnSegment(a, a, {1, 1}), 0.0f);
  EXPECT_EQ(MathUtils::PointOnSegment(a, b, {4, -2}), Vec2(4, 0));
  // With 0.5 as the last argument, a point far past b lands halfway along the segment instead of
  // on b.
  EXPECT_EQ(MathUtils::PointOnSegment(a, b, {99, 99}, 0.5f), Vec2(5, 0));
}

TEST(MathUtils, NearestPointOnSegmentSnapsNearTheEnds) {
  struct Case {
    Vec2 p;
    // first and second tell which end the result snapped to; both are false in the middle case,
    // the one that writes projection.
    bool first, second, projectionWritten;
    float distance;
  };
  const Vec2 p1(0, 0), p2(1, 0);
  const std::vector<Case> cases = {
      {{0.04f, 1}, true, false, false, glm::length(Vec2(0.04f, 1))},
      {{0.05f, 1}, false, false, true, 1.0f},  // t = 0.05 exactly is the middle case
      {{0.5f, -2}, false, false, true, 2.0f},
      {{0.96f, 1}, false, true, false, glm::length(Vec2(0.04f, 1))},
  };
  for (const Case& c : cases) {
    // Both flags start at the wrong value, so the call has to write each of them, false included.
    bool first = !c.first, second = !c.second;
    const Vec2 untouched(-9, -9);
    Vec2 projection = untouched;
    const float d = MathUtils::NearestPointOnSegment(p1, p2, c.p, first, second, projection);
    EXPECT_EQ(first, c.first) << c.p.x;
    EXPECT_EQ(second, c.second) << c.p.x;
    // After a snap the distance is measured to the end point, not to the line: for x = 0.96 that
    // is about 1.0008 rather than 1, a gap the tolerance of 1e-6 tells apart.
    EXPECT_NEAR(d, c.distance, 1e-6f) << c.p.x;
    if (c.projectionWritten) {
      EXPECT_NEAR(projection.x, c.p.x, 1e-6f);
      EXPECT_EQ(projection.y, 0.0f);
    } else {
      EXPECT_EQ(projection, untouched) << c.p.x;
    }
  }
}

TEST(MathUtils, ConvexShape) {
  EXPECT_TRUE(MathUtils::IsConvexShape(kSquareCcw));
  EXPECT_TRUE(MathUtils::IsConvexShape(kSquareCw));
  // The corner at (1, 1) turns right while the other five turn left.
  const std::vector<Vec2> ell = {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};
  EXPECT_FALSE(MathUtils::IsConvexShape(ell));
  const std::vector<Vec2> triangle = {{0, 0}, {5, 0}, {1, 9}};
  EXPECT_TRUE(MathUtils::IsConvexShape(triangle));
  // A straight angle is not a left turn, so a counter-clockwise square with a mid-edge point fails.
  const std::vector<Vec2> flat = {{0, 0}, {1, 0}, {2, 0}, {2, 2}, {0, 2}};
  EXPECT_FALSE(MathUtils::IsConvexShape(flat));
}

TEST(MathUtils, SegmentIntersections) {
  struct Case {
    const char* name;
    Vec2 p0, p1, p2, p3;
    // True only where the segments cross inside both; a shared end or an end on the other's middle
    // does not count.
    bool proper;     // first form
    // Touching ends count here too, but parallel segments do not, even when they overlap on one
    // line, as there is no single point to report.
    bool closed;     // second form
    Vec2 at;         // second form's intersection
  };
  const std::vector<Case> cases = {
      {"crossing", {0, 0}, {2, 2}, {0, 2}, {2, 0}, true, true, {1, 1}},
      {"end on start", {0, 0}, {1, 1}, {1, 1}, {2, 0}, false, true, {1, 1}},
      {"start on start", {1, 1}, {0, 0}, {1, 1}, {2, 0}, false, true, {1, 1}},
      {"end on end", {0, 0}, {1, 1}, {2, 0}, {1, 1}, false, true, {1, 1}},
      {"start on end", {1, 1}, {0, 0}, {2, 0}, {1, 1}, false, true, {1, 1}},
      {"end on the middle", {0, 0}, {1, 1}, {0, 2}, {2, 0}, false, true, {1, 1}},
      {"the other's start on the middle", {0, 2}, {2, 0}, {1, 1}, {2, 2}, false, true, {1, 1}},
      {"the other's end on the middle", {0, 2}, {2, 0}, {2, 2}, {1, 1}, false, true, {1, 1}},
      {"apart", {0, 0}, {1, 0}, {0, 1}, {1, 1.5f}, false, false, {}},
      {"parallel", {0, 0}, {2, 0}, {0, 1}, {2, 1}, false, false, {}},
      {"collinear overlap", {0, 0}, {2, 0}, {1, 0}, {3, 0}, false, false, {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MathUtils::SegmentIntersects(c.p0, c.p1, c.p2, c.p3), c.proper) << c.name;
    Vec2 at(-1, -1);
    EXPECT_EQ(MathUtils::SegmentIntersects(c.p0, c.p1, c.p2, c.p3, at), c.closed) << c.name;
    // Without a hit the case's point is only a filler, so it is not compared.
    if (c.closed) {
      EXPECT_NEAR(at.x, c.at.x, 1e-6f) << c.name;
      EXPECT_NEAR(at.y, c.at.y, 1e-6f) << c.name;
    }
  }
}
}  // namespace
