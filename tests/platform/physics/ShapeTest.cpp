// Shape tests: the binned (fast) answers against brute-force oracles written from the
// definitions, on random outlines that self-cross wildly, and the semantics the game relies
// on on small hand-made fixtures.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "platform/physics/Shape.h"

namespace {

struct Outline {
  std::vector<Vec2> points;
  std::vector<int> sizes;
};

// Even-odd by definition: count the edges that a ray towards +x crosses.
bool OracleInside(const Outline& o, Vec2 p) {
  bool inside = false;
  size_t at = 0;
  for (int n : o.sizes) {
    if (n >= 3)
      for (int i = 0; i < n; ++i) {
        const Vec2 a = o.points[at + size_t(i)], b = o.points[at + size_t((i + 1) % n)];
        if ((a.y > p.y) != (b.y > p.y) && p.x < a.x + (p.y - a.y) * (b.x - a.x) / (b.y - a.y)) inside = !inside;
      }
    at += size_t(n);
  }
  return inside;
}

std::vector<Segment> OracleEdges(const Outline& o) {
  std::vector<Segment> edges;
  size_t at = 0;
  for (int n : o.sizes) {
    if (n >= 3)
      for (int i = 0; i < n; ++i) edges.push_back({o.points[at + size_t(i)], o.points[at + size_t((i + 1) % n)]});
    at += size_t(n);
  }
  return edges;
}

float OracleDistance(const std::vector<Segment>& edges, Vec2 p) {
  float best = 1e30f;
  for (const Segment& e : edges) best = std::min(best, std::sqrt(PhysicsMath::PointSegmentDistanceSq(p, e.a, e.b)));
  return best;
}

// A wildly self-crossing outline: random points in a box, in random order, plus a second path.
Outline RandomOutline(std::mt19937& rng, int n) {
  std::uniform_real_distribution<float> u(-20, 20);
  Outline o;
  for (int i = 0; i < n; ++i) o.points.push_back({u(rng), u(rng)});
  o.sizes.push_back(n);
  for (int i = 0; i < 7; ++i) o.points.push_back({u(rng) * 0.5f, u(rng) * 0.5f});
  o.sizes.push_back(7);
  return o;
}

Shape MakePolygon(const Outline& o) {
  Shape s;
  s.SetPolygon(o.points, o.sizes, Affine2{});
  return s;
}

std::vector<Vec2> Circle(Vec2 c, float r, int n, float phase = 0) {
  std::vector<Vec2> pts;
  for (int i = 0; i < n; ++i) {
    const float a = phase + 2 * 3.14159265f * float(i) / float(n);
    pts.push_back(c + r * Vec2(std::cos(a), std::sin(a)));
  }
  return pts;
}

}  // namespace

// The edge bins answer exactly what testing every edge answers, at many vertex counts, for
// inside, circle overlap and the first crossing of a segment.
TEST(ShapeBins, AgreeWithBruteForceOnSelfCrossingOutlines) {
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> u(-24, 24), ur(0.05f, 3.0f);
  for (int n : {5, 17, 60, 400, 3000}) {
    const Outline o = RandomOutline(rng, n);
    const Shape s = MakePolygon(o);
    const auto edges = OracleEdges(o);
    int insideCount = 0, mismatches = 0;
    for (int k = 0; k < 3000; ++k) {
      const Vec2 p{u(rng), u(rng)};
      const bool inside = OracleInside(o, p);
      insideCount += inside;
      if (s.ContainsPoint(p) != inside) ++mismatches;
      const float r = ur(rng);
      const float d = OracleDistance(edges, p);
      if (std::abs(d - r) > 1e-4f && s.OverlapsDisc(p, r) != (inside || d < r)) ++mismatches;
    }
    EXPECT_EQ(mismatches, 0) << "n=" << n;
    EXPECT_GT(insideCount, 100) << "the sample should hit the inside too, n=" << n;

    for (int k = 0; k < 500; ++k) {
      const Vec2 a{u(rng), u(rng)}, b{u(rng), u(rng)};
      ShapeHit hit;
      const bool got = s.Raycast(a, b, hit);
      if (OracleInside(o, a)) {
        ASSERT_TRUE(got);
        EXPECT_EQ(hit.fraction, 0.0f);
        continue;
      }
      float best = 2;
      for (const Segment& e : edges) {
        float t;
        if (PhysicsMath::RaySegment(a, b - a, e.a, e.b, t)) best = std::min(best, t);
      }
      ASSERT_EQ(got, best <= 1) << "n=" << n << " k=" << k;
      if (got) {
        EXPECT_NEAR(hit.fraction, best, 1e-5f);
      }
    }
  }
}

TEST(ShapeBins, ChainsAgreeWithCapsuleDistances) {
  std::mt19937 rng(11);
  std::uniform_real_distribution<float> u(-15, 15), step(-0.5f, 0.5f), ur(0.0f, 1.5f);
  for (int n : {2, 10, 200, 2000}) {
    std::vector<Vec2> pts{{u(rng), u(rng)}};
    for (int i = 1; i < n; ++i) pts.push_back(pts.back() + Vec2(step(rng), step(rng)) * 2.0f);
    Shape chain;
    chain.SetChain(pts, 0.5f, Affine2{});
    std::vector<Segment> edges;
    for (size_t i = 1; i < pts.size(); ++i) edges.push_back({pts[i - 1], pts[i]});
    int mismatches = 0;
    for (int k = 0; k < 2000; ++k) {
      const Vec2 p = pts[size_t(k) % pts.size()] + Vec2(u(rng), u(rng)) * 0.2f;
      const float r = ur(rng);
      const float d = OracleDistance(edges, p);
      if (std::abs(d - (r + 0.5f)) > 1e-4f && chain.OverlapsDisc(p, r) != (d < r + 0.5f)) ++mismatches;
    }
    EXPECT_EQ(mismatches, 0) << "n=" << n;
  }
}

// Overlap between every pair of kinds, against distances and inside tests of the definition.
TEST(ShapeOverlap, PairsOfKindsAgreeWithTheDefinition) {
  std::mt19937 rng(5);
  std::uniform_real_distribution<float> u(-6, 6);
  int overlapping = 0, total = 0;
  for (int k = 0; k < 400; ++k) {
    // A concave star outline, a short chain and a circle, placed at random.
    Outline star;
    const Vec2 c{u(rng), u(rng)};
    for (int i = 0; i < 40; ++i) {
      const float a = 2 * 3.14159265f * float(i) / 40, r = (i % 2) ? 1.0f : 3.0f;
      star.points.push_back(c + r * Vec2(std::cos(a), std::sin(a)));
    }
    star.sizes = {40};
    const Shape poly = MakePolygon(star);
    const auto polyEdges = OracleEdges(star);
    std::vector<Vec2> chainPts{{u(rng), u(rng)}};
    for (int i = 0; i < 20; ++i) chainPts.push_back(chainPts.back() + Vec2(u(rng), u(rng)) * 0.1f);
    Shape chain;
    chain.SetChain(chainPts, 0.5f, Affine2{});
    Shape circle;
    const Vec2 cc{u(rng), u(rng)};
    circle.SetCircle(cc, 0.6f);

    float chainToPoly = 1e30f;
    for (size_t i = 1; i < chainPts.size(); ++i)
      for (const Segment& e : polyEdges)
        chainToPoly = std::min(chainToPoly, std::sqrt(PhysicsMath::SegmentDistanceSq(chainPts[i - 1], chainPts[i], e.a, e.b)));
    float chainToCircle = 1e30f;
    for (size_t i = 1; i < chainPts.size(); ++i)
      chainToCircle = std::min(chainToCircle, std::sqrt(PhysicsMath::PointSegmentDistanceSq(cc, chainPts[i - 1], chainPts[i])));

    const bool polyChain = OracleInside(star, chainPts[0]) || chainToPoly < 0.5f;
    const bool polyCircle = OracleInside(star, cc) || OracleDistance(polyEdges, cc) < 0.6f;
    const bool chainCircle = chainToCircle < 1.1f;
    EXPECT_EQ(Shape::Overlap(poly, chain), polyChain) << k;
    EXPECT_EQ(Shape::Overlap(chain, poly), polyChain) << k;
    EXPECT_EQ(Shape::Overlap(poly, circle), polyCircle) << k;
    EXPECT_EQ(Shape::Overlap(circle, chain), chainCircle) << k;
    overlapping += polyChain + polyCircle + chainCircle;
    total += 3;
  }
  EXPECT_GT(overlapping, total / 10);
  EXPECT_LT(overlapping, total * 9 / 10);
}

// Area, not centres: what a participant's circle does against a territory.
TEST(ShapeOverlap, CircleAgainstTerritoryNeedsSharedAreaNotTheCentre) {
  Shape square;
  const std::vector<Vec2> pts{{0, 0}, {10, 0}, {10, 10}, {0, 10}};
  const int sizes[] = {4};
  square.SetPolygon(pts, sizes, Affine2{});
  struct Case {
    Vec2 center;
    float radius;
    bool overlaps;
  };
  const Case cases[] = {
      {{5, 5}, 0.6f, true},       // wholly inside
      {{-0.5f, 5}, 0.6f, true},   // centre outside, rim across the edge
      {{-0.7f, 5}, 0.6f, false},  // just clear
      {{10.4f, 10.4f}, 0.6f, true},  // over the corner only
      {{5, 5}, 30, true},         // holds the whole square
  };
  for (const Case& c : cases) EXPECT_EQ(square.OverlapsDisc(c.center, c.radius), c.overlaps) << c.center.x << "," << c.center.y;
}

// A pentagram drawn as one self-crossing path: even-odd leaves the middle pentagon outside.
TEST(ShapeOverlap, SelfCrossingStarHasAHollowMiddle) {
  std::vector<Vec2> star;
  for (int i = 0; i < 5; ++i) {
    const float a = 3.14159265f / 2 + 2 * 3.14159265f * float(i * 2 % 5) / 5;
    star.push_back(10.0f * Vec2(std::cos(a), std::sin(a)));
  }
  const int sizes[] = {5};
  Shape s;
  s.SetPolygon(star, sizes, Affine2{});
  EXPECT_FALSE(s.ContainsPoint({0, 0}));
  EXPECT_FALSE(s.OverlapsDisc({0, 0}, 1.0f));  // clear of the inner pentagon's edges (3.09 away)
  EXPECT_TRUE(s.OverlapsDisc({0, 0}, 4.5f));
  EXPECT_TRUE(s.ContainsPoint({0, 8}));  // in a tip
  ShapeHit hit;
  ASSERT_TRUE(s.Raycast({0, 0}, {0, 20}, hit));  // from the hollow middle the ray first meets an edge
  EXPECT_NEAR(hit.fraction * 20, 3.09f, 0.02f);
}

// The border ring: an outer rectangle and the arena outline as a hole.
TEST(ShapeOverlap, RingOfTwoPathsIsSolidOnlyBetweenThem) {
  std::vector<Vec2> pts{{-140, -140}, {-140, 140}, {140, 140}, {140, -140}};
  const auto inner = Circle({0, 0}, 121, 800);
  pts.insert(pts.end(), inner.begin(), inner.end());
  const int sizes[] = {4, 800};
  Shape ring;
  ring.SetPolygon(pts, sizes, Affine2{});
  EXPECT_FALSE(ring.ContainsPoint({0, 0}));
  EXPECT_FALSE(ring.ContainsPoint({120, 0}));
  EXPECT_TRUE(ring.ContainsPoint({122, 0}));
  EXPECT_TRUE(ring.ContainsPoint({130, 130}));
  EXPECT_FALSE(ring.ContainsPoint({150, 0}));
  EXPECT_FALSE(ring.OverlapsDisc({119, 0}, 1.0f));
  EXPECT_TRUE(ring.OverlapsDisc({120.5f, 0}, 0.6f));
  EXPECT_TRUE(ring.OverlapsAabb(Aabb::Around({120.5f, 0}, {1, 1})));
  EXPECT_FALSE(ring.OverlapsAabb(Aabb::Around({100, 0}, {1, 1})));
}
