// ZoneCapture: growing a territory when its owner comes home (DrawZone).
//
// The trail, from the point where the owner left to its last sample outside, replaces one of
// the two arcs of the outline between the exit vertex and the entry vertex. Both closures are
// built, cleaned and untwisted at their joins, and the rebuild keeps the one with the larger
// area: for a trail that went round outside, that is the old zone together with what the trail
// enclosed.
#pragma once

#include <span>
#include <vector>

#include "geometry/ZoneShape.h"

// Grows `zone` by the trail `points` (arena units). Leaves _indexEnter at the entry vertex of
// the old outline, may have moved _indexExit by one, and sets _playerExitPosition to (0, 0, 0);
// the caller resets _indexExit afterwards. A destroyed zone or an empty trail: no change. An
// exit index that does not fit the outline is logged and taken from the trail's first point.
void DrawZone(ZoneShape& zone, std::span<const Vec2> points);

// The steps, for the tests:

// One closure of the trail against the outline, lo ≤ hi being the exit and entry indices.
// Direct form (`wrap` false): Z[0 … lo − 1], trail, Z[hi + 1 … n − 1]. Wrap form: Z[lo … hi − 1],
// trail. `reversed` runs the trail from its last point to its first.
void ReplaceArcByTrail(std::span<const Vec2> outline, int lo, int hi, bool wrap, bool reversed,
                       std::span<const Vec2> trail, std::vector<Vec2>& out);
// From the last point down: a point farther than 5 or nearer than 0.3 to the point after it is
// dropped. The last point stays and the closing edge is not tested.
void CleanCapturedOutline(std::vector<Vec2>& outline);
// A trail that came home past the point where it left (the exit vertex lies away from the
// trail's start when a cut took the ground between while the owner was out) makes the edge
// joining them cross the trail: a bowtie whose lobes wind opposite ways, so the closure's area
// cancels and the wrong one is kept. Each crossing of a join edge is undone by turning one
// lobe round (the edges at the crossing swap ends), which keeps every point and fills both
// lobes. False when the joins still cross after a bounded number of moves.
bool UntwistCaptureJoins(std::vector<Vec2>& outline, std::span<const Vec2> trail);
