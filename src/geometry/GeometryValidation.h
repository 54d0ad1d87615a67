// GeometryValidation: costly invariant checks run by the validation build (VANTREL_VALIDATE,
// on in the asan preset). A broken invariant is one "GEOMETRY" error line in the log; the
// property tests fail on any such line.
#pragma once

#include <span>

#include "geometry/MeshData.h"
#include "platform/core/Math.h"

// No two edges meet except neighbours at their shared point: no crossing, touching, running
// along each other, repeated point or spike of no width.
bool OutlineIsSimple(std::span<const Vec2> outline);
// The zone mesh of `outline`: one vertex per point, indices in range, every triangle facing −z,
// and, for a simple outline, triangles covering exactly its area.
void ValidateZoneMesh(std::span<const Vec2> outline, const MeshData& mesh);
