// The difference of two outlines against Clipper's, on shapes that meet in every way
// territories meet: crossing, sharing edges and vertices, one inside the other, apart.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "GeometryTestShapes.h"
#include "geometry/OutlineDifference.h"
#include "platform/core/Random.h"
#include "support/TerritoryInvariant.h"

namespace {
using Outcome = OutlineDifference::Outcome;
using TestShapes::Circle;
using TestShapes::Square;

std::vector<Vec2> Rect(float x0, float y0, float x1, float y1) { return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}; }

double PiecesArea(const OutlineDifference& d) {
  double a = 0.0;
  for (size_t k = 0; k < d.PieceCount(); ++k) a += TerritoryInvariant::Area(d.Piece(k));
  return a;
}

double PiecesOverlap(const OutlineDifference& d, std::span<const Vec2> clip) {
  double a = 0.0;
  for (size_t k = 0; k < d.PieceCount(); ++k) a += TerritoryInvariant::OverlapArea(d.Piece(k), clip);
  return a;
}

TEST(OutlineDifference, MatchesClipperOnShapesThatMeetInEveryWay) {
  struct Case {
    const char* name;
    std::vector<Vec2> subject, clip;
    Outcome outcome;
    size_t pieces;
  };
  const std::vector<Vec2> square = Square({0, 0}, 10.0f, 0.5f);
  const std::vector<Case> cases = {
      {"apart", square, Rect(20, 0, 30, 10), Outcome::Disjoint, 0},
      // Touching ground counts as covered, so these come out as the whole subject again.
      {"sharing a whole side, outside", square, Rect(10, 0, 20, 10), Outcome::Pieces, 1},
      {"sharing a corner only", square, Rect(10, 10, 20, 20), Outcome::Pieces, 1},
      {"covered", square, Rect(-1, -1, 11, 11), Outcome::Covered, 0},
      {"covered exactly (same outline)", square, square, Outcome::Covered, 0},
      {"enclosing", square, Rect(2, 2, 4, 4), Outcome::Enclosing, 0},
      {"notch along a side from inside", square, Rect(3, 0, 6, 4), Outcome::Pieces, 1},
      {"band across: two pieces", square, Rect(4, -1, 6, 11), Outcome::Pieces, 2},
      {"half, along two shared sides", square, Rect(5, 0, 15, 10), Outcome::Pieces, 1},
      {"bite from a side on its vertices", square, {{3, 0}, {6, 0}, {6, 4}, {3, 4}}, Outcome::Pieces, 1},
      {"corner through a vertex", square, {{5, 5}, {15, 5}, {15, 15}, {5, 15}}, Outcome::Pieces, 1},
      {"spike poking in", square, {{5, 3}, {12, 2}, {12, 4}}, Outcome::Pieces, 1},
      {"zig-zag through: three pieces", square,
       {{2, -1}, {3, -1}, {3, 11}, {6, 11}, {6, -1}, {7, -1}, {7, 12}, {2, 12}}, Outcome::Pieces, 3},
      {"clockwise clip", square, TestShapes::Reversed(Rect(4, -1, 6, 11)), Outcome::Pieces, 2},
      {"star over a circle", Circle({0, 0}, 6, 126), TestShapes::Star(7, 3, 9), Outcome::Pieces, 7},
      {"comb teeth cut off", TestShapes::Comb(5, 6), Rect(-1, 3, 20, 10), Outcome::Pieces, 1},
      {"self-crossing subject (bow tie)", {{0, 0}, {10, 10}, {10, 0}, {0, 10}}, Rect(-1, 4, 11, 6), Outcome::Pieces, 4},
      // The clip's corner at (0, 0) grows straight up, onto the subject's side coming down
      // into that corner; the next side leaves it under the clip at a shallow angle.
      {"clip corner grown onto a side", {{0, 10}, {0, 0}, {10, -1}, {10, 10}}, {{-5, 0}, {0, 0}, {5, 0}, {5, -5}, {-5, -5}},
       Outcome::Pieces, 1},
      // The same the other way round, the clip starting at that corner: its inside test
      // starts on the subject's side.
      {"clip corner grown onto a side, reversed", {{10, 10}, {10, -1}, {0, 0}, {0, 10}},
       {{0, 0}, {5, 0}, {5, -5}, {-5, -5}, {-5, 0}}, Outcome::Pieces, 1},
  };
  OutlineDifference d;
  for (const Case& c : cases) {
    const Outcome o = d.Subtract(c.subject, c.clip);
    EXPECT_EQ(int(o), int(c.outcome)) << c.name;
    EXPECT_EQ(d.PieceCount(), c.pieces) << c.name;
    if (o != Outcome::Pieces) continue;
    const double expected = TerritoryInvariant::Area(c.subject) - TerritoryInvariant::OverlapArea(c.subject, c.clip);
    EXPECT_NEAR(PiecesArea(d), expected, 1e-3) << c.name;
    EXPECT_LT(PiecesOverlap(d, c.clip), 1e-4) << c.name;
  }
}

// What a cut victim looks like: it keeps the capturer's vertices where it was cut, and the
// capturer's next capture keeps most of them. Subtracting again must find nothing to take
// there, and take exactly the new ground elsewhere.
TEST(OutlineDifference, RepeatedCutsAlongSharedBoundaryTakeOnlyNewGround) {
  const std::vector<Vec2> victim = Circle({0, 0}, 10, 126);
  std::vector<Vec2> capturer = Circle({14, 0}, 8, 97);
  OutlineDifference d;
  ASSERT_EQ(int(d.Subtract(victim, capturer)), int(Outcome::Pieces));
  std::vector<Vec2> cut(d.Piece(0).begin(), d.Piece(0).end());
  // The same capturer again: nothing to take, whatever way it is started.
  for (size_t first : {size_t(0), size_t(13), size_t(50)}) {
    const Outcome o = d.Subtract(cut, TestShapes::Rotated(capturer, first));
    const double left = o == Outcome::Disjoint ? TerritoryInvariant::Area(cut) : PiecesArea(d);
    EXPECT_NEAR(left, TerritoryInvariant::Area(cut), 1e-3) << first;
  }
  // The capturer grows by a bump of its own boundary further into the victim.
  for (Vec2& p : capturer)
    if (p.y > 2.0f && p.y < 5.0f && p.x < 10.0f) p.x -= 2.0f;
  ASSERT_EQ(int(d.Subtract(cut, capturer)), int(Outcome::Pieces));
  const double expected = TerritoryInvariant::Area(cut) - TerritoryInvariant::OverlapArea(cut, capturer);
  EXPECT_NEAR(PiecesArea(d), expected, 1e-3);
  EXPECT_LT(PiecesOverlap(d, capturer), 1e-4);
  EXPECT_LT(expected, TerritoryInvariant::Area(cut) - 1.0);  // the bump did take ground
}

// A clip edge that reaches far past the subject (a hostile outline can hold such a point) still
// crosses the subject's top side: its band is the last one, not whatever the conversion of
// its far end gave.
TEST(OutlineDifference, AnEdgeReachingFarPastTheSubjectStillCrossesIt) {
  const std::vector<Vec2> square = Square({0, 0}, 10.0f, 0.5f);
  const std::vector<Vec2> notch = {{4, 5}, {5, 4.5f}, {6, 5}, {5.5f, 1e27f}, {4.5f, 1e27f}};
  OutlineDifference d;
  ASSERT_EQ(int(d.Subtract(square, notch)), int(Outcome::Pieces));
  ASSERT_EQ(d.PieceCount(), 1u);
  // The notch takes the band 4 < x < 6 above y = 5 and the wedge below it, 10.5 units².
  EXPECT_NEAR(d.PieceArea(0), 100.0 - 10.5, 1e-3);
}

// Random star-shaped outlines of 5 to 300 points crossing in every way. (Clips whose vertices
// are pulled onto the subject's fold into spikes along its edges; those are left out here:
// a few in a hundred come out with an error of up to about one unit² or are refused.)
TEST(OutlineDifference, RandomOutlinesAgainstClipper) {
  OutlineDifference d;
  double worstArea = 0.0, worstOverlap = 0.0;
  int pieces = 0, failed = 0;
  for (int round = 0; round < 300; ++round) {
    Random::InitState(4000 + uint64_t(round));
    auto blob = [](Vec2 c, int n, float r) {
      std::vector<Vec2> v;
      for (int k = 0; k < n; ++k) {
        const float a = 2.0f * float(M_PI) * float(k) / float(n);
        const float rr = r * Random::Range(0.5f, 1.0f);
        v.emplace_back(c.x + rr * std::cos(a), c.y + rr * std::sin(a));
      }
      return v;
    };
    const std::vector<Vec2> s = blob({0, 0}, Random::Range(5, 120), 10.0f);
    const std::vector<Vec2> c =
        blob({Random::Range(-12.0f, 12.0f), Random::Range(-12.0f, 12.0f)}, Random::Range(5, 300), 9.0f);
    const Outcome o = d.Subtract(s, c);
    if (o == Outcome::Failed) {
      ++failed;
      continue;
    }
    const double full = TerritoryInvariant::Area(s), common = TerritoryInvariant::OverlapArea(s, c);
    double left = full;
    if (o == Outcome::Pieces) left = PiecesArea(d), pieces += int(d.PieceCount());
    else if (o == Outcome::Covered) left = 0.0;
    else if (o == Outcome::Enclosing) left = full - common;  // the hole is not cut out
    worstArea = std::max(worstArea, std::fabs(left - (full - common)));
    if (o == Outcome::Pieces) worstOverlap = std::max(worstOverlap, PiecesOverlap(d, c));
  }
  std::printf("difference: worst area error %.2e, worst overlap %.2e over %d pieces, %d refused\n", worstArea,
              worstOverlap, pieces, failed);
  EXPECT_EQ(failed, 0);
  EXPECT_LT(worstArea, 1e-3);
  EXPECT_LT(worstOverlap, 1e-4);
  EXPECT_GT(pieces, 300);
}
// A clip with a twist of its own whose loop alone reaches into the subject: untwisted, it no
// longer meets the subject at all. When the walks on the outlines as given are refused (here
// by a subject area far below what the pieces add up to) that is no answer of nothing in
// common: the difference fails.
TEST(OutlineDifference, UntwistingThatRemovesEveryContactIsNoAnswer) {
  const std::vector<Vec2> square = Square({0, 0}, 10.0f, 0.5f);
  // The edges into and out of (5, 4) … (5, 6) cross at (12.5, 5), outside the square.
  const std::vector<Vec2> clip = {{14, -2}, {20, -2}, {26, -2}, {30, -2}, {30, 5}, {30, 12}, {26, 12},
                                  {20, 12}, {14, 12}, {20, 6}, {5, 4}, {5, 6}, {20, 4}};
  ASSERT_GT(TerritoryInvariant::OverlapArea(square, clip), 1.0);
  OutlineDifference d;
  EXPECT_EQ(int(d.Subtract(square, clip, 1.0)), int(Outcome::Failed));
  EXPECT_EQ(d.PieceCount(), 0u);
  // With the square's true area the twisted clip is walked as given.
  ASSERT_EQ(int(d.Subtract(square, clip, 100.0)), int(Outcome::Pieces));
  EXPECT_NEAR(PiecesArea(d), 100.0 - TerritoryInvariant::OverlapArea(square, clip), 1e-3);
}
}  // namespace
