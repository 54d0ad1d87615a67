// TerritoryInvariant: what must hold between territories at any moment of a match, measured
// with Clipper (an independent polygon library) on the outlines, filled even-odd as the
// territories' colliders fill them.
//   - territories of different owners share no ground;
//   - no territory reaches outside the arena's ground;
//   - a participant's share is the area of its territory's outline.
// Areas in arena units². The tolerances the tests allow are stated beside their checks.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace TerritoryInvariant {
double Area(std::span<const Vec2> outline);                               // even-odd fill
double OverlapArea(std::span<const Vec2> a, std::span<const Vec2> b);      // a ∩ b
double OutsideArea(std::span<const Vec2> zone, std::span<const Vec2> ground);  // zone − ground

// The worst figures over a set of outlines (one per owner) and the arena's ground.
struct Worst {
  double overlap = 0.0;  // largest pairwise overlap
  std::string overlapPair;
  double outside = 0.0;  // largest area outside the ground
  int pairsChecked = 0;
};
Worst Measure(const std::vector<std::span<const Vec2>>& outlines, std::span<const Vec2> ground);
}  // namespace TerritoryInvariant
