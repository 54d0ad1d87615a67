// Triangulation of any outline (twisted, repeated, collinear, huge or non-finite points): it
// returns and every index is in range; a simple outline of plausible coordinates is covered exactly, by counter-clockwise
// triangles, at most n − 2 of them (fewer where points on a straight run are left on a long edge).
#include <cmath>

#include "FuzzSupport.h"
#include "FuzzTargets.h"
#include "geometry/EarClipper.h"
#include "geometry/GeometryValidation.h"

namespace {
double Cross(Vec2 a, Vec2 b, Vec2 c) {
  return (double(b.x) - a.x) * (double(c.y) - a.y) - (double(b.y) - a.y) * (double(c.x) - a.x);
}
}  // namespace

int FuzzEarClipper(const uint8_t* data, size_t size) {
  FuzzQuiet();
  FuzzReader in(data, size);
  const std::vector<Vec2> outline = in.Points(4096);
  static EarClipper clipper;  // as the game keeps one, buffers carried from call to call
  std::vector<uint32_t> triangles = {7, 7, 7};  // appended to, never replaced
  const size_t made = clipper.Triangulate(outline, triangles);
  FUZZ_CHECK(triangles.size() == 3 + 3 * made);
  FUZZ_CHECK(triangles[0] == 7 && triangles[2] == 7);
  for (size_t k = 3; k < triangles.size(); ++k) FUZZ_CHECK(triangles[k] < outline.size());
  if (outline.size() < 3) FUZZ_CHECK(made == 0);

  // The simplicity test costs n² segment pairs: answers are checked on outlines of up to 128 points.
  if (outline.size() >= 3 && outline.size() <= 128 && AllPlausible(outline) && OutlineIsSimple(outline)) {
    FUZZ_CHECK(made <= outline.size() - 2);
    double area2 = 0, covered2 = 0, largest = 0;
    for (size_t i = 0, j = outline.size() - 1; i < outline.size(); j = i++) {
      area2 += double(outline[j].x) * outline[i].y - double(outline[i].x) * outline[j].y;
      largest = std::max({largest, double(std::abs(outline[i].x)), double(std::abs(outline[i].y))});
    }
    for (size_t k = 3; k < triangles.size(); k += 3) {
      const double t = Cross(outline[triangles[k]], outline[triangles[k + 1]], outline[triangles[k + 2]]);
      FUZZ_CHECK(t >= 0);
      covered2 += t;
    }
    // Each triangle's area is exact to a few units in the last place of the coordinates.
    const double tolerance = 1e-9 * largest * largest * double(outline.size());
    FUZZ_CHECK(std::abs(covered2 - std::abs(area2)) <= tolerance);
  }
  return 0;
}
