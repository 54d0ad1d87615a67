// CapturedGround: after a return home, no other territory keeps ground inside the capturer's
// new territory.
//
// Every territory the capturer's new outline overlaps — crossed on the trip, enclosed by the
// trail without being entered, or overlapping it already — loses that ground. Of what is left
// it keeps the piece holding its owner (owner at home), the piece holding the vertex where its
// owner left (owner out on a trip), or else its largest piece; the rest is dropped, not handed
// to anyone. Where the trail crossed a territory once and the owner stands on the far side,
// this is the plain cut along the trail. A territory left with nothing is reported so that the
// caller lets it and its owner die.
#pragma once

#include <span>
#include <vector>

#include "geometry/ZoneShape.h"

// What the cut needs to know of the victim's owner: whether the registry found it, and where
// it stands (arena units; read only while the owner is at home).
struct ZoneOwner {
  bool found = false;
  Vec2 position{0.0f};
};

enum class GroundLoss {
  None,     // no common ground (or an overlap that cannot be taken away, logged): unchanged
  Cut,      // outline replaced by the piece kept, mesh rebuilt, _indexExit recomputed when away
  Emptied,  // nothing left: outline untouched, the caller kills the territory
};

// Pieces smaller than this are dust of rounding, not ground (arena units²).
constexpr float kGroundDust = 0.01f;

// Takes `capturer`'s ground (its outline, even-odd) away from `victim`. A destroyed victim, or
// one that is the capturer, is left alone.
GroundLoss TakeCapturedGround(ZoneShape& victim, const ZoneShape& capturer, const ZoneOwner& owner);

// The same on plain outlines: the piece of `victim` minus `capturer` that the rule keeps goes
// to `out`. `held` (the owner's position when home, its exit vertex when away; null when there
// is nobody to look for) picks the piece that holds it, else the largest piece is kept.
// `victimArea`: its ground (the larger of mesh and outline area), or negative when not known.
GroundLoss KeptGround(std::span<const Vec2> victim, double victimArea, std::span<const Vec2> capturer,
                      const Vec2* held, std::vector<Vec2>& out);

// Whether `a` and `b` have ground in common beyond a touch (either fill even-odd).
bool OutlinesShareGround(std::span<const Vec2> a, std::span<const Vec2> b);
// Whether all of `outline`'s ground lies inside `ground`'s.
bool OutlineWithin(std::span<const Vec2> outline, std::span<const Vec2> ground);
