// ClipperOracle: polygon booleans from Clipper, the independent answer the geometry is
// checked against. Outlines are scaled to integers (1e-4 arena units).
#pragma once

#include <polyclipping/clipper.hpp>
#include <span>
#include <vector>

#include "platform/core/Math.h"

namespace ClipperOracle {
constexpr double kScale = 1e4;

ClipperLib::Path ToPath(std::span<const Vec2> outline);
double Area(const ClipperLib::Paths& paths);  // signed areas summed (holes subtract), arena units²
// Union of the two outlines, each filled non-zero.
ClipperLib::Paths Union(std::span<const Vec2> a, std::span<const Vec2> b);
ClipperLib::Paths Difference(const ClipperLib::Paths& subject, const ClipperLib::Paths& clip);
ClipperLib::Paths Difference(std::span<const Vec2> subject, const ClipperLib::Paths& clip);
// Thin polygon along an open path (half width in arena units), as a cut's knife.
ClipperLib::Paths Band(std::span<const Vec2> path, double halfWidth);
// The outer piece of `paths` (with its holes) that contains p; its area, 0 when none does.
double AreaOfPieceHolding(const ClipperLib::Paths& paths, Vec2 p);
double LargestPieceArea(const ClipperLib::Paths& paths);  // the largest outer piece with its holes
}  // namespace ClipperOracle
