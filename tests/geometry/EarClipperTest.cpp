#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "ClipperOracle.h"
#include "GeometryTestShapes.h"
#include "geometry/EarClipper.h"
#include "geometry/MathUtils.h"

namespace {
struct Triangulation {
  size_t triangles = 0;
  double area = 0.0;    // sum of |triangle areas|
  int clockwise = 0;    // triangles with negative signed area
  bool indicesValid = true;
};

Triangulation Clip(EarClipper& clipper, const std::vector<Vec2>& outline) {
  std::vector<uint32_t> tri = {7, 7, 7};  // appended to, never cleared
  Triangulation r;
  r.triangles = clipper.Triangulate(outline, tri);
  if (tri.size() != 3 + 3 * r.triangles || tri[0] != 7) r.indicesValid = false;
  for (size_t k = 3; k + 2 < tri.size(); k += 3) {
    if (tri[k] >= outline.size() || tri[k + 1] >= outline.size() || tri[k + 2] >= outline.size()) {
      r.indicesValid = false;
      continue;
    }
    const Vec2 a = outline[tri[k]], b = outline[tri[k + 1]], c = outline[tri[k + 2]];
    const double cross = double(b.x - a.x) * double(c.y - a.y) - double(b.y - a.y) * double(c.x - a.x);
    r.area += std::fabs(cross) * 0.5;
    if (cross < 0.0) ++r.clockwise;
  }
  return r;
}

double EvenOddArea(const std::vector<Vec2>& outline) {
  ClipperLib::Paths out;
  ClipperLib::SimplifyPolygon(ClipperOracle::ToPath(outline), out, ClipperLib::pftEvenOdd);
  return ClipperOracle::Area(out);
}

TEST(EarClipper, SimpleOutlinesOfEitherWindingAreCoveredExactly) {
  struct Case {
    const char* name;
    std::vector<Vec2> outline;
  };
  const std::vector<Case> cases = {
      {"triangle", {{0, 0}, {4, 0}, {0, 3}}},
      {"square", {{0, 0}, {2, 0}, {2, 2}, {0, 2}}},
      {"circle 126", TestShapes::Circle({3, -4}, 10.0f, 126)},
      {"star", TestShapes::Star(40, 2.0f, 20.0f)},
      {"comb", TestShapes::Comb(30, 25.0f)},
      {"spiral", TestShapes::Spiral(120, 4.0f)},
      {"circle 5000", TestShapes::Circle({50, 50}, 40.0f, 5000)},
  };
  EarClipper clipper;
  for (const Case& c : cases) {
    for (bool reversed : {false, true}) {
      const std::vector<Vec2> outline = reversed ? TestShapes::Reversed(c.outline) : c.outline;
      const Triangulation t = Clip(clipper, outline);
      const double area = MathUtils::GetPolygonSurface(outline);
      EXPECT_TRUE(t.indicesValid) << c.name;
      // n − 2 triangles, fewer where clipping left collinear vertices (the comb's base line).
      EXPECT_LE(t.triangles, outline.size() - 2) << c.name;
      if (std::string(c.name) != "comb") {
        EXPECT_EQ(t.triangles, outline.size() - 2) << c.name;
      }
      EXPECT_EQ(t.clockwise, 0) << c.name;
      EXPECT_NEAR(t.area, area, 1e-4 * area) << c.name << (reversed ? " reversed" : "");
    }
  }
}

TEST(EarClipper, RepeatedAndCollinearPointsAddNoArea) {
  // A square with doubled corners, points along its edges and a closing point equal to the first.
  const std::vector<Vec2> square = {{0, 0}, {0, 0}, {1, 0}, {2, 0}, {2, 0}, {2, 1}, {2, 2},
                                    {1, 2}, {0, 2}, {0, 1}, {0, 0}};
  EarClipper clipper;
  const Triangulation t = Clip(clipper, square);
  EXPECT_TRUE(t.indicesValid);
  EXPECT_NEAR(t.area, 4.0, 1e-6);
  // A zero-width spike out of the square's top edge.
  const std::vector<Vec2> spike = {{0, 0}, {2, 0}, {2, 2}, {1, 2}, {1, 5}, {1, 2}, {0, 2}};
  EXPECT_NEAR(Clip(clipper, spike).area, 4.0, 1e-6);
}

TEST(EarClipper, SelfTouchingOutlines) {
  // Two squares meeting at a corner, walked as one outline through the shared corner twice,
  // and a square with a slit cut in to its centre (both slit sides on the same line).
  const std::vector<Vec2> corners = {{0, 0}, {1, 0}, {1, 1}, {2, 1}, {2, 2}, {1, 2}, {1, 1}, {0, 1}};
  const std::vector<Vec2> slit = {{0, 0}, {4, 0}, {4, 4}, {2, 4}, {2, 2}, {2, 4}, {0, 4}};
  // A square with a square hole, joined to the outside along one bridge edge walked both ways.
  const std::vector<Vec2> bridged = {{0, 0}, {6, 0}, {6, 6}, {0, 6}, {0, 0}, {2, 2}, {2, 4}, {4, 4}, {4, 2}, {2, 2}};
  // A square cut along y = 3 except round a diamond between (2, 3) and (4, 3), walked as the
  // lower half then the upper half: the outline passes the diamond's side corners twice and
  // the diamond is a hole pinched off there.
  const std::vector<Vec2> pinched = {{0, 0}, {6, 0}, {6, 3}, {4, 3}, {3, 2}, {2, 3}, {0, 3},
                                     {2, 3}, {3, 4}, {4, 3}, {6, 3}, {6, 6}, {0, 6}, {0, 3}};
  EarClipper clipper;
  struct Case {
    const char* name;
    const std::vector<Vec2>& outline;
    double area;
  };
  for (const Case& c : {Case{"corners", corners, 2.0}, Case{"slit", slit, 16.0}, Case{"bridged hole", bridged, 32.0},
                        Case{"pinched hole", pinched, 34.0}}) {
    for (bool reversed : {false, true}) {
      const Triangulation t = Clip(clipper, reversed ? TestShapes::Reversed(c.outline) : c.outline);
      EXPECT_TRUE(t.indicesValid) << c.name;
      EXPECT_EQ(t.clockwise, 0) << c.name;
      EXPECT_NEAR(t.area, c.area, 1e-5) << c.name << (reversed ? " reversed" : "");
    }
  }
}

TEST(EarClipper, TwistedOutlinesFillBothLobes) {
  // A figure eight: a large counter-clockwise lobe and a smaller clockwise one, crossing once.
  std::vector<Vec2> eight;
  for (int k = 0; k < 60; ++k) {  // left lobe, counter-clockwise from just above the origin
    const float a = float(M_PI) * (0.1f + 1.8f * float(k) / 59.0f);
    eight.emplace_back(-10.0f + 10.0f * std::cos(a), 10.0f * std::sin(a));
  }
  for (int k = 0; k < 40; ++k) {  // right lobe, clockwise, entered across the left lobe's end
    const float a = float(M_PI) * (0.9f - 1.8f * float(k) / 39.0f);
    eight.emplace_back(5.0f + 5.0f * std::cos(a), 5.0f * std::sin(a));
  }
  // A bowtie joint as cuts leave them: two neighbours of a circle swapped.
  std::vector<Vec2> joint = TestShapes::Circle({0, 0}, 10.0f, 126);
  std::swap(joint[40], joint[41]);
  EarClipper clipper;
  for (const std::vector<Vec2>* outline : {&eight, &joint}) {
    const Triangulation t = Clip(clipper, *outline);
    const double expected = EvenOddArea(*outline);
    EXPECT_TRUE(t.indicesValid);
    EXPECT_EQ(t.clockwise, 0);
    // Triangles may overlap where the edges cross, by about the size of the crossing.
    EXPECT_NEAR(t.area, expected, 0.01 * expected) << outline->size();
  }
}

TEST(EarClipper, DegenerateInputGivesNoTriangles) {
  EarClipper clipper;
  std::vector<uint32_t> tri;
  EXPECT_EQ(clipper.Triangulate(std::vector<Vec2>{}, tri), 0u);
  EXPECT_EQ(clipper.Triangulate(std::vector<Vec2>{{0, 0}, {1, 1}}, tri), 0u);
  EXPECT_EQ(clipper.Triangulate(std::vector<Vec2>{{0, 0}, {1, 1}, {2, 2}, {3, 3}}, tri), 0u);
  EXPECT_EQ(clipper.Triangulate(std::vector<Vec2>{{1, 1}, {1, 1}, {1, 1}}, tri), 0u);
  const float nan = std::nanf("");
  EXPECT_EQ(clipper.Triangulate(std::vector<Vec2>{{0, 0}, {1, 0}, {nan, 1}, {0, 1}}, tri), 0u);
  EXPECT_TRUE(tri.empty());
}

TEST(EarClipper, RandomWalkOutlinesNeverLoseOrInventArea) {
  // Outlines of random radius round a centre (star-shaped, so simple) with jitter down to
  // near-collinear runs; thousands of vertices.
  EarClipper clipper;
  uint32_t seed = 12345;
  auto next = [&] {
    seed = seed * 1664525u + 1013904223u;
    return float(seed >> 8) / float(1u << 24);
  };
  for (int round = 0; round < 20; ++round) {
    const int n = 200 + round * 150;
    std::vector<Vec2> v;
    float r = 20.0f;
    for (int k = 0; k < n; ++k) {
      r = std::clamp(r + (next() - 0.5f) * 3.0f, 2.0f, 40.0f);
      const float a = 2.0f * float(M_PI) * float(k) / float(n);
      v.emplace_back(r * std::cos(a), r * std::sin(a));
    }
    if (round % 2) v = TestShapes::Reversed(v);
    const Triangulation t = Clip(clipper, v);
    const double area = MathUtils::GetPolygonSurface(v);
    EXPECT_NEAR(t.area, area, 1e-4 * area) << n;
    EXPECT_EQ(t.clockwise, 0) << n;
  }
}
}  // namespace
