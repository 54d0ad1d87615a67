// The authored maps: each outline is a simple polygon with room for its participants, its
// border lies one unit outside it all the way round, and the list runs from easy to tricky.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "game/MapDatas.h"
#include "game/OutlineChecks.h"
#include "geometry/LogCapture.h"

namespace {
using OutlineChecks::Cross;
using OutlineChecks::DistanceToOutline;
using OutlineChecks::Inside;

bool SegmentsCross(Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
  const float d1 = Cross(b - a, c - a), d2 = Cross(b - a, d - a);
  const float d3 = Cross(d - c, a - c), d4 = Cross(d - c, b - c);
  return ((d1 > 0) != (d2 > 0)) && ((d3 > 0) != (d4 > 0)) && d1 != 0 && d2 != 0 && d3 != 0 && d4 != 0;
}

// Whether two non-neighbouring edges of the outline cross (or a vertex repeats).
bool IsSimple(const std::vector<Vec2>& poly) {
  const size_t n = poly.size();
  std::set<std::pair<float, float>> seen;
  for (const Vec2& p : poly)
    if (!seen.insert({p.x, p.y}).second) return false;
  for (size_t i = 0; i < n; ++i)
    for (size_t j = i + 2; j < n; ++j) {
      if (i == 0 && j == n - 1) continue;
      if (SegmentsCross(poly[i], poly[(i + 1) % n], poly[j], poly[(j + 1) % n])) return false;
    }
  return true;
}

// Start spots the registry could use: 10 units clear of the border, 12 apart (a start
// territory has radius 5), packed greedily on a 2-unit grid.
int StartSpots(const std::vector<Vec2>& poly) {
  float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
  for (Vec2 p : poly) {
    minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
  }
  std::vector<Vec2> spots;
  for (float y = minY; y <= maxY; y += 2)
    for (float x = minX; x <= maxX; x += 2) {
      const Vec2 p(x, y);
      if (!Inside(poly, p) || DistanceToOutline(poly, p) < 10) continue;
      bool clear = true;
      for (Vec2 s : spots) clear = clear && glm::length(s - p) >= 12;
      if (clear) spots.push_back(p);
    }
  return int(spots.size());
}

TEST(MapContentTest, EveryAuthoredMapIsPlayable) {
  const std::vector<MapDatas> maps = MapFiles::LoadAuthored();
  ASSERT_GE(maps.size(), 8u);
  std::set<int> orders;
  for (const MapDatas& m : maps) {
    SCOPED_TRACE(m.name);
    EXPECT_TRUE(orders.insert(m.m_Order).second) << "orders are unique";
    const std::vector<Vec2> poly = m.Outline2D();
    ASSERT_EQ(m.m_Directions.size(), poly.size());
    EXPECT_TRUE(IsSimple(poly));
    EXPECT_GE(StartSpots(poly), m.m_PlayerCount);
    // Within the pathfinding grid's reach and the arena's frame.
    for (Vec2 p : poly) EXPECT_LE(std::max(std::abs(p.x), std::abs(p.y)), 120.0f);
    // The border, where the arena puts it: v + (−sin α, cos α), one unit out.
    int inward = 0;
    for (size_t i = 0; i < poly.size(); ++i) {
      const float a = std::atan2(m.m_Directions[i].z, m.m_Directions[i].x);
      const Vec2 w = poly[i] + Vec2(-std::sin(a), std::cos(a));
      if (Inside(poly, w) || DistanceToOutline(poly, w) < 0.5f) ++inward;
    }
    EXPECT_EQ(inward, 0) << "border points inside the ground or on it";
  }
}

TEST(MapContentTest, TheListGoesFromRoundToTricky) {
  // Convexity deficit: 1 − area / area of the hull. Round maps are near 0; the cross, the bay
  // and the narrow passage far from it.
  auto area = [](const std::vector<Vec2>& p) {
    double s = 0;
    for (size_t i = 0, j = p.size() - 1; i < p.size(); j = i++) s += double(p[j].x) * p[i].y - double(p[i].x) * p[j].y;
    return std::abs(s) / 2;
  };
  auto hull = [](std::vector<Vec2> p) {
    std::sort(p.begin(), p.end(), [](Vec2 a, Vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    std::vector<Vec2> h;
    for (int pass = 0; pass < 2; ++pass) {
      const size_t start = h.size();
      for (Vec2 q : p) {
        while (h.size() >= start + 2 && Cross(h.back() - h[h.size() - 2], q - h[h.size() - 2]) <= 0) h.pop_back();
        h.push_back(q);
      }
      h.pop_back();
      std::reverse(p.begin(), p.end());
    }
    return h;
  };
  std::vector<MapDatas> maps = MapFiles::LoadAuthored();
  std::sort(maps.begin(), maps.end(), [](const MapDatas& a, const MapDatas& b) { return a.m_Order < b.m_Order; });
  const std::vector<Vec2> first = maps.front().Outline2D();
  EXPECT_LT(1 - area(first) / area(hull(first)), 0.02) << "the first map is round-ish";
  int tricky = 0;
  for (const MapDatas& m : maps) {
    const std::vector<Vec2> p = m.Outline2D();
    if (1 - area(p) / area(hull(p)) > 0.2) ++tricky;
  }
  EXPECT_GE(tricky, 3) << "a cross, a bay and a narrow passage";
}

TEST(MapContentTest, BorderDirectionsPointOutWhicheverWayTheOutlineWinds) {
  const std::vector<Vec2> ccw = {{-10, -10}, {10, -10}, {10, 10}, {-10, 10}};
  const std::vector<Vec2> cw(ccw.rbegin(), ccw.rend());
  for (const auto& poly : {ccw, cw}) {
    const std::vector<Vec3> d = MapFiles::BorderDirections(poly);
    for (size_t i = 0; i < poly.size(); ++i) {
      const float a = std::atan2(d[i].z, d[i].x);
      const Vec2 w = poly[i] + Vec2(-std::sin(a), std::cos(a));
      // A corner's border point lies on its diagonal, 1 unit out.
      EXPECT_NEAR(glm::length(w), std::sqrt(200.0f) + 1, 1e-4f);
    }
  }
}

struct BadMap {
  const char* what;
  const char* text;
};
class BadMapTest : public ::testing::TestWithParam<BadMap> {};

TEST_P(BadMapTest, IsSkippedWithALogLine) {
  LogCapture log;
  MapDatas m;
  m.name = "untouched";
  EXPECT_FALSE(MapFiles::Parse(GetParam().text, "maps/bad.json", m));
  EXPECT_EQ(m.name, "untouched");
  EXPECT_EQ(log.Count("maps/bad.json"), 1u);
}

INSTANTIATE_TEST_SUITE_P(Files, BadMapTest,
                         ::testing::Values(BadMap{"NotJson", "{\"points\": [[0,0],"},
                                           BadMap{"NotAnObject", "[1, 2]"},
                                           BadMap{"TwoPoints", "{\"points\": [[0,0],[1,0]]}"},
                                           BadMap{"PointOfThree", "{\"points\": [[0,0],[1,0],[1,1,1]]}"},
                                           BadMap{"PointOfText", "{\"points\": [[0,0],[1,0],[\"a\",1]]}"},
                                           BadMap{"OneParticipant", "{\"playerCount\": 1, \"points\": [[0,0],[9,0],[9,9]]}"}),
                         [](const auto& info) { return std::string(info.param.what); });
}  // namespace
