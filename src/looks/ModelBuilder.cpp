/*
 * Gathers convex solids into one flat-shaded Model. Each shape method works out corners, names a
 * point inside the solid and hands its polygons to Face, which finds the normal, drops what the
 * view cannot show and appends vertices and triangles. Face gets its shade from ShadeIndex, so the
 * colour passed in must be an index that Color returned since the last Build. Everything
 * accumulates in _m until Build adds the bounds, hands the model over and leaves the builder ready
 * for another.
 */
#include "looks/ModelBuilder.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "looks/ViewTilt.h"

namespace {
constexpr float kTwoPi = 6.28318530718f;
const float kViewTilt = glm::radians(std::abs(Looks::kViewTilt));

Vec3 Ring(Vec3 centre, float radius, float angle) {
  return centre + Vec3(radius * std::cos(angle), radius * std::sin(angle), 0);
}
}  // namespace

// Equal colours share a slot only when the paint flag matches too: white paint takes the owner's
// tint and plain white does not, so they need separate slots.
int ModelBuilder::Color(const ::Color& c, bool paint) {
  for (size_t i = 0; i < _m.colors.size(); ++i)
    if (_m.colors[i] == c && _m.paint[i] == paint) return int(i);
  _m.colors.push_back(c);
  _m.paint.push_back(paint);
  return int(_m.colors.size() - 1);
}

uint16_t ModelBuilder::ShadeIndex(int color, Vec3 n) {
  // Faces of one solid share directions; short tables keep the per-frame lighting small.
  uint16_t normal = 0;
  while (normal < _m.normals.size() && glm::dot(_m.normals[normal], n) <= 0.9999f) ++normal;
  // A dot above 0.9999 means within about 0.8 degrees, which counts as the same direction; the
  // first normal stored then stands for both.
  if (normal == _m.normals.size()) _m.normals.push_back(n);
  for (size_t i = 0; i < _m.shades.size(); ++i)
    if (_m.shades[i].color == color && _m.shades[i].normal == normal) return uint16_t(i);
  _m.shades.push_back({uint16_t(color), normal});
  return uint16_t(_m.shades.size() - 1);
}

void ModelBuilder::Face(std::span<const Vec3> corners, int color, Vec3 inside) {
  if (corners.size() < 3) return;
  Vec3 centre(0.0f);
  for (const Vec3& c : corners) centre += c;
  centre /= float(corners.size());
  Vec3 n(0.0f);
  // Summing the cross products round the centre gives a normal weighted by area, so one collapsed
  // edge does not spoil it.
  for (size_t i = 0; i < corners.size(); ++i) n += glm::cross(corners[i] - centre, corners[(i + 1) % corners.size()] - centre);
  const float len = glm::length(n);
  if (len < 1e-9f) return;  // degenerate: a collapsed taper
  n /= len;
  // The inside point settles the sign, so callers may list corners either way round. Only the
  // normal flips; the triangles keep the order given.
  if (glm::dot(n, centre - inside) < 0) n = -n;
  // The cameras look down at the plane tilted kViewTilt from straight on, and models turn only
  // about the up axis: a face turned towards the ground more steeply than that is never seen.
  const float towardsCamera = -std::cos(kViewTilt) * n.z + std::sin(kViewTilt) * std::hypot(n.x, n.y);
  // A wall with n.z = 0 scores sin(tilt) and stays; a base with n.z = 1 scores -cos(tilt) and
  // goes. hypot takes the heading that turns the face most towards the camera, so the test holds
  // at any yaw.
  if (towardsCamera <= 0) return;
  const uint16_t shade = ShadeIndex(color, n);
  // Indices are 16 bits, so one model has room for 65,536 vertices.
  const uint16_t first = uint16_t(_m.vertices.size());
  for (const Vec3& c : corners) _m.vertices.push_back({c, shade});
  // A fan from the first corner, which needs a convex outline: four corners give 0,1,2 and 0,2,3.
  for (size_t i = 1; i + 1 < corners.size(); ++i) {
    _m.indices.push_back(first);
    _m.indices.push_back(uint16_t(first + i));
    _m.indices.push_back(uint16_t(first + i + 1));
  }
}

void ModelBuilder::Box(Vec3 min, Vec3 max, int color, Vec2 topInset, float topShiftY) {
  // Base at max.z (on the plane side), top at min.z.
  const float zb = max.z, zt = min.z;
  const std::array<Vec3, 4> b = {Vec3(min.x, min.y, zb), Vec3(max.x, min.y, zb), Vec3(max.x, max.y, zb), Vec3(min.x, max.y, zb)};
  // The inset pulls both ends in, then the shift moves both: y from -1.0 to 0.98 with an inset of
  // 0.10 gives -0.90 to 0.88 before any shift.
  const float y0 = min.y + topInset.y + topShiftY, y1 = max.y - topInset.y + topShiftY;
  const std::array<Vec3, 4> t = {Vec3(min.x + topInset.x, y0, zt), Vec3(max.x - topInset.x, y0, zt),
                                 Vec3(max.x - topInset.x, y1, zt), Vec3(min.x + topInset.x, y1, zt)};
  const Vec3 inside = (min + max) * 0.5f;
  Face(t, color, inside);
  Face(b, color, inside);
  for (int i = 0; i < 4; ++i) {
    const int j = (i + 1) % 4;
    const std::array<Vec3, 4> side = {b[size_t(i)], b[size_t(j)], t[size_t(j)], t[size_t(i)]};
    Face(side, color, inside);
  }
}

// The radius reaches the corners, not the flats. With topScale 0 the top shrinks to a point and
// Face skips it as degenerate.
void ModelBuilder::Prism(Vec3 centre, float radius, float height, int sides, int color, float topScale, float turnDegrees) {
  sides = std::max(3, sides);
  const float turn = glm::radians(turnDegrees);
  std::vector<Vec3> base, top;
  const Vec3 topCentre = centre - Vec3(0, 0, height);
  for (int i = 0; i < sides; ++i) {
    const float a = turn + kTwoPi * float(i) / float(sides);
    base.push_back(Ring(centre, radius, a));
    top.push_back(Ring(topCentre, radius * topScale, a));
  }
  const Vec3 inside = centre - Vec3(0, 0, height * 0.5f);
  Face(top, color, inside);
  Face(base, color, inside);
  for (int i = 0; i < sides; ++i) {
    const int j = (i + 1) % sides;
    const std::array<Vec3, 4> side = {base[size_t(i)], base[size_t(j)], top[size_t(j)], top[size_t(i)]};
    Face(side, color, inside);
  }
}

void ModelBuilder::Cone(Vec3 centre, float radius, float height, int sides, int color, float turnDegrees) {
  sides = std::max(3, sides);
  const float turn = glm::radians(turnDegrees);
  const Vec3 apex = centre - Vec3(0, 0, height);
  const Vec3 inside = centre - Vec3(0, 0, height * 0.3f);
  std::vector<Vec3> base;
  for (int i = 0; i < sides; ++i) base.push_back(Ring(centre, radius, turn + kTwoPi * float(i) / float(sides)));
  Face(base, color, inside);
  for (int i = 0; i < sides; ++i) {
    const std::array<Vec3, 3> side = {base[size_t(i)], base[size_t((i + 1) % sides)], apex};
    Face(side, color, inside);
  }
}

void ModelBuilder::Wheel(Vec3 centre, float radius, float width, int sides, int tyre, int rim) {
  sides = std::max(3, sides);
  std::vector<Vec3> left, right, hubL, hubR;
  const float hx = width * 0.5f;
  for (int i = 0; i < sides; ++i) {
    // With six sides the half step puts a corner at the very bottom (30, 90, 150 degrees and so
    // on), so a wheel centred one radius up touches the plane.
    const float a = kTwoPi * (float(i) + 0.5f) / float(sides);
    const float y = std::cos(a), z = std::sin(a);
    left.push_back(centre + Vec3(-hx, radius * y, radius * z));
    right.push_back(centre + Vec3(hx, radius * y, radius * z));
    hubL.push_back(centre + Vec3(-hx - 0.01f, 0.55f * radius * y, 0.55f * radius * z));
    hubR.push_back(centre + Vec3(hx + 0.01f, 0.55f * radius * y, 0.55f * radius * z));
  }
  Face(left, tyre, centre);
  Face(right, tyre, centre);
  for (int i = 0; i < sides; ++i) {
    const int j = (i + 1) % sides;
    const std::array<Vec3, 4> tread = {left[size_t(i)], left[size_t(j)], right[size_t(j)], right[size_t(i)]};
    Face(tread, tyre, centre);
  }
  // A hub just proud of the outer wall (the one away from the model's middle).
  if (centre.x <= 0) Face(hubL, rim, centre);
  // A wheel on the middle line, x = 0, passes both tests and gets two hubs.
  if (centre.x >= 0) Face(hubR, rim, centre);
}

void ModelBuilder::Disc(Vec3 centre, float radius, float thickness, int sides, int face, int rim) {
  sides = std::max(3, sides);
  std::vector<Vec3> front, back;
  const float hy = thickness * 0.5f;
  for (int i = 0; i < sides; ++i) {
    const float a = kTwoPi * float(i) / float(sides);
    const float x = radius * std::cos(a), z = radius * std::sin(a);
    front.push_back(centre + Vec3(x, -hy, z));
    back.push_back(centre + Vec3(x, hy, z));
  }
  Face(front, face, centre);
  Face(back, face, centre);
  for (int i = 0; i < sides; ++i) {
    const int j = (i + 1) % sides;
    const std::array<Vec3, 4> edge = {front[size_t(i)], front[size_t(j)], back[size_t(j)], back[size_t(i)]};
    Face(edge, rim, centre);
  }
}

void ModelBuilder::Blob(Vec3 centre, Vec3 scale, int color, bool smooth) {
  // Icosahedron: 12 corners on three golden rectangles.
  const float t = 1.6180339887f;
  std::vector<Vec3> v = {{-1, t, 0}, {1, t, 0}, {-1, -t, 0}, {1, -t, 0}, {0, -1, t}, {0, 1, t},
                         {0, -1, -t}, {0, 1, -t}, {t, 0, -1}, {t, 0, 1}, {-t, 0, -1}, {-t, 0, 1}};
  // On the unit sphere an edge, not a corner, crosses each axis, at 1.618 / 1.902 = 0.851. A plain
  // blob therefore reaches 0.851 of its scale along x, y and z; the smooth pass puts a midpoint
  // there and reaches all of it.
  for (Vec3& p : v) p = glm::normalize(p);
  std::vector<std::array<int, 3>> f = {{0, 11, 5}, {0, 5, 1}, {0, 1, 7}, {0, 7, 10}, {0, 10, 11}, {1, 5, 9}, {5, 11, 4},
                                       {11, 10, 2}, {10, 7, 6}, {7, 1, 8}, {3, 9, 4}, {3, 4, 2}, {3, 2, 6}, {3, 6, 8},
                                       {3, 8, 9}, {4, 9, 5}, {2, 4, 11}, {6, 2, 10}, {8, 6, 7}, {9, 8, 1}};
  if (smooth) {
    std::vector<std::array<int, 3>> finer;
    auto mid = [&](int a, int b) {
      v.push_back(glm::normalize(v[size_t(a)] + v[size_t(b)]));
      return int(v.size() - 1);
    };
    // Each triangle becomes four, 20 to 80 in all. Midpoints of shared edges are made twice, which
    // adds nothing to the model because Face copies its corners anyway.
    for (const auto& tri : f) {
      const int ab = mid(tri[0], tri[1]), bc = mid(tri[1], tri[2]), ca = mid(tri[2], tri[0]);
      finer.push_back({tri[0], ab, ca});
      finer.push_back({tri[1], bc, ab});
      finer.push_back({tri[2], ca, bc});
      finer.push_back({ab, bc, ca});
    }
    f = std::move(finer);
  }
  for (const auto& tri : f) {
    const std::array<Vec3, 3> c = {centre + v[size_t(tri[0])] * scale, centre + v[size_t(tri[1])] * scale,
                                   centre + v[size_t(tri[2])] * scale};
    Face(c, color, centre);
  }
}

Model ModelBuilder::Build() {
  Model out = std::move(_m);
  _m = Model{};
  // Bounds come from the faces that were kept; with none they stay at zero.
  if (!out.vertices.empty()) {
    out.boundsMin = out.boundsMax = out.vertices[0].position;
    for (const ModelVertex& v : out.vertices) {
      out.boundsMin = glm::min(out.boundsMin, v.position);
      out.boundsMax = glm::max(out.boundsMax, v.position);
    }
  }
  return out;
}
