// PathGrid: routes against an independent Dijkstra on random grids (validity and optimal
// cost), and the shape of the answer.
#include <gtest/gtest.h>

#include <cmath>
#include <queue>
#include <random>
#include <vector>

#include "platform/path/PathGrid.h"

namespace {

// Cost of the cheapest route by Dijkstra, moves as the grid allows them; -1 when none.
int Dijkstra(const PathGrid& g, int sx, int sy, int gx, int gy) {
  const int w = g.width(), d = g.depth();
  // -1 marks a node not reached yet, which is why the relaxing step below tests best < 0 before
  // comparing.
  std::vector<int> dist(size_t(w * d), -1);
  using Item = std::pair<int, int>;
  // std::greater turns the queue into a min-heap; the cost comes first in the pair, so the
  // cheapest node is popped first.
  std::priority_queue<Item, std::vector<Item>, std::greater<>> open;
  dist[size_t(sy * w + sx)] = 0;
  open.push({0, sy * w + sx});
  while (!open.empty()) {
    auto [c, n] = open.top();
    open.pop();
    // A node is pushed again when a cheaper way to it turns up, and its older entries stay queued;
    // they no longer match dist and are skipped here.
    if (c != dist[size_t(n)]) continue;
    const int x = n % w, y = n / w;
    // The goal is tested when popped, not when pushed: only then is its cost final.
    if (x == gx && y == gy) return c;
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx) {
        const int nx = x + dx, ny = y + dy;
        if ((!dx && !dy) || nx < 0 || ny < 0 || nx >= w || ny >= d || g.IsBlocked(nx, ny)) continue;
        // A diagonal step needs both nodes beside it free, the same rule the walk in the test
        // below checks.
        if (dx && dy && (g.IsBlocked(nx, y) || g.IsBlocked(x, ny))) continue;
        // 10 and 14 stand for 1 and the square root of 2 in whole numbers, so costs compare
        // exactly.
        const int nc = c + (dx && dy ? 14 : 10);
        int& best = dist[size_t(ny * w + nx)];
        if (best < 0 || nc < best) {
          best = nc;
          open.push({nc, ny * w + nx});
        }
      }
  }
  return -1;
}

}  // namespace

TEST(PathGrid, RoutesAreValidAndAsCheapAsDijkstra) {
  // The fixed seed repeats the same grids on each run, so a failing trial number can be
  // reproduced.
  std::mt19937 rng(3);
  int routes = 0, none = 0;
  for (int trial = 0; trial < 60; ++trial) {
    PathGrid g;
    g.Resize(40, 30, 2, {0, 0});
    std::bernoulli_distribution wall(0.3);
    for (int y = 0; y < 30; ++y)
      for (int x = 0; x < 40; ++x) g.SetBlocked(x, y, wall(rng));
    std::uniform_int_distribution<int> ux(0, 39), uy(0, 29);
    int sx = ux(rng), sy = uy(rng), gx = ux(rng), gy = uy(rng);
    // Both ends are freed after the walls are drawn; Dijkstra doesn't test its start, and a
    // blocked end would be moved by FindPath.
    g.SetBlocked(sx, sy, false);
    g.SetBlocked(gx, gy, false);
    std::vector<Vec3> corners;
    const bool found = g.FindPath(g.NodeCenter(sx, sy), g.NodeCenter(gx, gy), corners);
    const int best = Dijkstra(g, sx, sy, gx, gy);
    ASSERT_EQ(found, best >= 0) << trial;
    if (!found) {
      EXPECT_TRUE(corners.empty());
      ++none;
      continue;
    }
    ++routes;
    // Walk every run between corners: straight or diagonal, over free nodes, no corner cut.
    int cost = 0;
    for (size_t i = 1; i < corners.size(); ++i) {
      int ax, ay, bx, by;
      g.NodeAt(corners[i - 1], ax, ay);
      g.NodeAt(corners[i], bx, by);
      // The sign of each difference gives the step: from (2, 7) to (5, 4) it is (1, -1).
      const int dx = (bx > ax) - (bx < ax), dy = (by > ay) - (by < ay);
      // This must stop the test, because the walk below ends only on hitting (bx, by) exactly: a
      // run from (0, 0) to (3, 1) would step to (1, 1), (2, 2) and on past it.
      ASSERT_TRUE(std::abs(bx - ax) == std::abs(by - ay) || ax == bx || ay == by) << "a run is one of 8 directions";
      if (i >= 2) {
        int px, py;
        g.NodeAt(corners[i - 2], px, py);
        const int pdx = (ax > px) - (ax < px), pdy = (ay > py) - (ay < py);
        EXPECT_FALSE(pdx == dx && pdy == dy) << "straight runs are merged";
      }
      for (int x = ax, y = ay; x != bx || y != by;) {
        if (dx && dy) {
          ASSERT_FALSE(g.IsBlocked(x + dx, y) || g.IsBlocked(x, y + dy)) << "corner cut";
        }
        x += dx;
        y += dy;
        ASSERT_FALSE(g.IsBlocked(x, y));
        cost += dx && dy ? 14 : 10;
      }
    }
    // Costs are compared, not nodes, since several routes can tie for cheapest.
    EXPECT_EQ(cost, best) << trial;
  }
  // Makes sure the random grids gave enough of both outcomes, or the checks above could pass
  // without testing much.
  EXPECT_GT(routes, 15);
  EXPECT_GT(none, 2);
}

TEST(PathGrid, OpenGroundGivesOnlyTheTurns) {
  PathGrid g;
  g.Resize(20, 20, 2, {0, 0});
  std::vector<Vec3> corners;
  // The grid spans -20 to 20, so both y values fall in row 10: (1.2 + 20) / 2 = 10.6 and (1.9 +
  // 20) / 2 = 10.95.
  ASSERT_TRUE(g.FindPath({-15.3f, 1.2f}, {12.7f, 1.9f}, corners));
  ASSERT_EQ(corners.size(), 2u) << "one straight run: just the exact ends";
  EXPECT_EQ(corners.front(), Vec3(-15.3f, 1.2f, 0));
  EXPECT_EQ(corners.back(), Vec3(12.7f, 1.9f, 0));
  // Five diagonal steps use up the 5 rows, then 14 straight ones reach column 19, so the only turn
  // is at (5, 5).
  ASSERT_TRUE(g.FindPath(g.NodeCenter(0, 0), g.NodeCenter(19, 5), corners));
  ASSERT_EQ(corners.size(), 3u) << "a diagonal, then straight";
  EXPECT_EQ(corners[1], Vec3(g.NodeCenter(5, 5), 0));
}

TEST(PathGrid, BlockedDestinationGoesToTheNearestFreeNode) {
  PathGrid g;
  g.Resize(20, 20, 2, {0, 0});
  for (int y = 5; y <= 12; ++y)
    for (int x = 6; x <= 10; ++x) g.SetBlocked(x, y, true);
  const Vec2 target = g.NodeCenter(9, 8) + Vec2(0.3f, 0.1f);  // nearest free: (11, 8)
  std::vector<Vec3> corners;
  ASSERT_TRUE(g.FindPath(g.NodeCenter(1, 8), target, corners));
  // A moved destination ends at the centre of the free node, not at the point asked for.
  EXPECT_EQ(corners.back(), Vec3(g.NodeCenter(11, 8), 0));
  int x, y;
  // From a point 0.9 left of node (7, 6)'s centre, (5, 6) is nearer than (7, 4).
  ASSERT_TRUE(g.NearestFree(g.NodeCenter(7, 6) - Vec2(0.9f, 0), x, y));
  // Both nodes are two steps away, so the point's offset decides: 4 - 0.9 = 3.1 units against
  // hypot(0.9, 4) = 4.1.
  EXPECT_EQ(x, 5);
  EXPECT_EQ(y, 6);
}

// Positions from a damaged record or a bad float: the node is clamped before it becomes an
// int (undefined outside int's range; the asan preset's UBSan reports it), never out of the grid.
TEST(PathGrid, HostilePositionsStayInsideTheGrid) {
  PathGrid grid;
  grid.Resize(10, 8, 2.0f, {0, 0});
  const float nan = std::nanf(""), inf = INFINITY;
  struct Case {
    Vec2 p;
    int x, y;
  };
  // The grid covers x -10 to 10 and y -8 to 8, so (0.5, 0.5) gives 10.5 / 2 = 5 and 8.5 / 2 = 4;
  // NaN goes to node 0.
  const Case cases[] = {{{nan, nan}, 0, 0},       {{inf, -inf}, 9, 0},  {{-1e30f, 1e30f}, 0, 7},
                        {{3e9f, -3e9f}, 9, 0},    {{0.5f, 0.5f}, 5, 4}, {{-9.9f, 7.9f}, 0, 7}};
  for (const Case& c : cases) {
    // Starting outside the grid shows up a NodeAt that leaves its results unwritten.
    int x = -5, y = -5;
    grid.NodeAt(c.p, x, y);
    EXPECT_EQ(x, c.x) << c.p.x << "," << c.p.y;
    EXPECT_EQ(y, c.y) << c.p.x << "," << c.p.y;
  }
  int x0, y0, x1, y1;
  ASSERT_TRUE(grid.NodesIn(Aabb{{-1e30f, -inf}, {1e30f, inf}}, x0, y0, x1, y1));
  EXPECT_EQ(std::vector<int>({x0, y0, x1, y1}), std::vector<int>({0, 0, 9, 7}));
  // Unlike NodeAt, NodesIn doesn't pull a box lying wholly outside onto the edge nodes: it answers
  // false, as it does for a NaN bound.
  EXPECT_FALSE(grid.NodesIn(Aabb{{nan, 0}, {1, 1}}, x0, y0, x1, y1));
  EXPECT_FALSE(grid.NodesIn(Aabb{{3e9f, 0}, {4e9f, 1}}, x0, y0, x1, y1));
  EXPECT_FALSE(grid.NodesIn(Aabb{{-4e9f, 0}, {-3e9f, 1}}, x0, y0, x1, y1));
  std::vector<Vec3> corners;
  EXPECT_TRUE(grid.FindPath({nan, nan}, {1e30f, 1e30f}, corners)) << "both ends clamp onto the grid";
}
