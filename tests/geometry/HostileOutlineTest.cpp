// Outlines no game play makes but a damaged record or a bad float can: points far out or not
// finite, extents whose size or area overflows. The routines answer (nothing, or the usable
// candidate) and return; none converts an out-of-range float to an int (the asan preset's
// UBSan reports that) or loops.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "geometry/EarClipper.h"
#include "geometry/MeshUtils.h"
#include "geometry/OutlineIndex.h"
#include "geometry/ZoneShape.h"

namespace {
constexpr float kNan = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

struct Hostile {
  const char* name;
  std::vector<Vec2> outline;
  bool triangles;  // a usable outline after all: the clipper fills it
  bool indexed;    // finite points and extent: the outline index answers
};

const Hostile kHostile[] = {
    {"one point far out", {{1, 1}, {1, 1e23f}, {3, 5}, {3, 3}}, true, true},
    {"height overflows", {{0, -4.2e37f}, {24.25f, 3.0e38f}, {64, -128}}, false, false},
    {"area overflows", {{-1e30f, -1e30f}, {1e30f, -1e30f}, {1e30f, 1e30f}, {-1e30f, 1e30f}}, false, true},
    {"a NaN", {{0, 0}, {4, 0}, {kNan, 4}, {0, 4}}, false, false},
    {"an infinity", {{0, 0}, {kInf, 0}, {4, 4}, {0, 4}}, false, false},
    {"reflex corners far apart", {{0, 0}, {1e18f, 0}, {1e18f, 1e18f}, {5e17f, 1}, {0, 1e18f}}, true, true},
};

TEST(HostileOutline, EarClipperAnswersAndReturns) {
  for (const Hostile& h : kHostile) {
    EarClipper clipper;
    std::vector<uint32_t> triangles;
    const size_t count = clipper.Triangulate(h.outline, triangles);
    EXPECT_EQ(count > 0, h.triangles) << h.name;
    EXPECT_LE(count, h.outline.size() - 2) << h.name;
    for (uint32_t index : triangles) EXPECT_LT(index, h.outline.size()) << h.name;
  }
}

TEST(HostileOutline, OutlineIndexAnswersNoWithoutAFiniteExtent) {
  for (const Hostile& h : kHostile) {
    OutlineIndex index;
    index.Build(h.outline);
    Vec2 hit;
    for (const Vec2 p : {Vec2(1, 1), Vec2(kNan, 0), Vec2(0, 1e30f), Vec2(-kInf, kInf)}) {
      const bool inside = index.IsInside(p);
      const bool hits = index.FirstHit(p, Vec2(2, 3), hit);
      if (!h.indexed) {
        EXPECT_FALSE(inside) << h.name;
        EXPECT_FALSE(hits) << h.name;
      }
    }
    if (h.indexed) {
      EXPECT_EQ(index.IsInside({1, 1.5f}), MeshUtils::IsPointInside(Vec2(1, 1.5f), h.outline)) << h.name;
    }
  }
}

TEST(HostileOutline, APointThatReadsInsideIsAlwaysAHit) {
  // An edge that comes straight back rounds one way up and the other down: the even-odd test
  // counts one crossing for a point just left of the outline's box.
  const std::vector<Vec2> outline{{3.2e-42f, -128}, {10, -127.5f}};
  OutlineIndex index;
  index.Build(outline);
  const Vec2 p(0, -128);
  if (!index.IsInside(p)) GTEST_SKIP() << "this platform's rounding does not make the spike";
  Vec2 hit(99, 99);
  EXPECT_TRUE(index.FirstHit(p, {-5, -128}, hit));
  EXPECT_EQ(hit, p);
}

TEST(HostileOutline, ARebuildTakesTheUsableCandidate) {
  const std::vector<Vec2> square{{0, 0}, {4, 0}, {4, 4}, {0, 4}};
  const std::vector<Vec2> withNan{{0, 0}, {40, 0}, {kNan, 40}, {0, 40}};
  const std::vector<Vec2> tooShort{{0, 0}, {40, 40}};
  struct Case {
    const char* name;
    const std::vector<Vec2>& first;
    const std::vector<Vec2>& second;
    int chosen;
  };
  const Case cases[] = {
      {"NaN second", square, withNan, 1},
      {"NaN first", withNan, square, 2},
      {"short second", square, tooShort, 1},
  };
  for (const Case& c : cases) {
    ZoneShape shape;
    EXPECT_EQ(shape.GenerateZoneMesh(c.first, c.second), c.chosen) << c.name;
    EXPECT_EQ(shape.zonePoints, square) << c.name;
    EXPECT_NEAR(shape.GetMeshArea(), 16.0f, 1e-3f) << c.name;
  }
}
}  // namespace
