// MathUtils: 2D path, polygon and segment arithmetic on plain point lists.
//
// Stateless. No function assumes a winding: every result is the same for a clockwise and a
// counter-clockwise outline. Outlines are implicitly closed (the last point joins the first);
// a repeated point only adds a zero-length edge. Thresholds named `sqrThreshold` are squared
// distances in arena units². Paths are edited in place without reallocating.
#pragma once

#include <span>
#include <vector>

#include "platform/core/Math.h"

namespace MathUtils {
// Outline area by the shoelace formula, accumulated in single precision in list order; the
// sign is dropped, so it compares two outlines of either orientation. Fewer than 3 points: 0.
float GetPolygonSurface(std::span<const Vec2> path);

bool IsPositionCloseToPath(std::span<const Vec2> path, Vec2 position, float sqrThreshold);  // some point strictly closer
void RemoveClosePathToAnother(std::span<const Vec2> refPath, std::vector<Vec2>& path, float sqrThreshold);  // drops points close to refPath, order kept
// One forward pass: a point strictly closer than the threshold to the point before it is
// dropped, and the point after a dropped one is compared with its own successor. When
// `looped`, point 0 goes too if it is close to the last point.
void RemoveClosePointsInPath(std::vector<Vec2>& path, float sqrThreshold, bool looped);

float PointTimeOnSegment(Vec2 p1, Vec2 p2, Vec2 p);        // projection parameter on p1→p2, clamped to [0, 1]; 0 for p1 == p2
Vec2 PointOnSegment(Vec2 p1, Vec2 p2, Vec2 p, float time);  // p1 + (p2 − p1)·time; p is unused
Vec2 PointOnSegment(Vec2 p1, Vec2 p2, Vec2 p);              // nearest point of the segment to p
// Distance from p to the segment, snapping to an end when the projection parameter is below
// 0.05 (isFirst) or above 0.95 (isSecond); `projection` is written only in the middle case.
float NearestPointOnSegment(Vec2 p1, Vec2 p2, Vec2 p, bool& isFirst, bool& isSecond, Vec2& projection);

bool IsConvexShape(std::span<const Vec2> points);  // every turn on the same side; a zero turn counts as not left; < 4 points: true

// Proper crossing: both segment parameters within [ε, 1 − ε] (ε the smallest positive float),
// so touching at an end point does not count. Parallel segments never cross.
bool SegmentIntersects(Vec2 p0, Vec2 p1, Vec2 p2, Vec2 p3);
// Closed crossing: both parameters within [0, 1]; `intersection` = p0 + (p1 − p0)·t on success.
bool SegmentIntersects(Vec2 p0, Vec2 p1, Vec2 p2, Vec2 p3, Vec2& intersection);
}  // namespace MathUtils
