#include "geometry/ZoneShape.h"

#include <cmath>
#include <limits>
#include <string>

#include "geometry/EarClipper.h"
#include "geometry/GeometryValidation.h"
#include "geometry/MathUtils.h"
#include "geometry/MeshUtils.h"
#include "platform/core/Log.h"
#include "platform/core/Trig.h"

namespace {
thread_local EarClipper t_clipper;

bool AllFinite(std::span<const Vec2> points) {
  for (const Vec2& p : points)
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return false;
  return true;
}
}  // namespace

int ZoneShape::GenerateZoneMesh(std::span<const Vec2> first, std::span<const Vec2> second) {
  const float a1 = MathUtils::GetPolygonSurface(first);
  const float a2 = MathUtils::GetPolygonSurface(second);
  // A candidate that can be a territory wins over one that cannot (too short, or a NaN area
  // from a non-finite point), whatever the comparison of a NaN would say.
  const bool usable1 = first.size() >= 3 && std::isfinite(a1), usable2 = second.size() >= 3 && std::isfinite(a2);
  const int choice = usable1 != usable2 ? (usable1 ? 1 : 2) : (a1 >= a2 ? 1 : 2);
  if (first.empty()) return choice;
  const std::span<const Vec2> chosen = choice == 1 ? first : second;
  if (chosen.size() < 3 || !AllFinite(chosen)) {
    Log::Warning("ZONE", "outline of " + std::to_string(chosen.size()) +
                             " points is not a territory; previous outline kept");
    return choice;
  }
  const Vec2* begin = zonePoints.data();
  const Vec2* end = begin + zonePoints.size();
  if (chosen.data() + chosen.size() <= begin || chosen.data() >= end) {
    zonePoints.assign(chosen.begin(), chosen.end());
  } else if (chosen.data() != begin || chosen.size() != zonePoints.size()) {
    std::vector<Vec2> copy(chosen.begin(), chosen.end());
    zonePoints.swap(copy);
  }
  BuildZoneMesh(zonePoints, mesh);
  ++revision;
  return choice;
}

int GetNearestIndex(std::span<const Vec2> points, Vec2 position) {
  float best = std::numeric_limits<float>::infinity();
  int index = 0;
  for (size_t i = 0; i < points.size(); ++i) {
    const Vec2 d = points[i] - position;
    const float d2 = d.x * d.x + d.y * d.y;
    if (d2 < best) {
      best = d2;
      index = int(i);
    }
  }
  return index;
}

void ZoneShape::SetIndexExit(Vec3 position) {
  if (zonePoints.empty()) return;
  _indexExit = GetNearestIndex(zonePoints, Vec2(position.x, position.y));
}

void ZoneShape::SetPlayerExitPosition(Vec3 position) {
  SetIndexExit(position);
  if (zonePoints.empty()) return;
  const Vec2 v = zonePoints[size_t(_indexExit)];
  _playerExitPosition = Vec3(v.x, v.y, 0.0f);
}

void ZoneShape::ReinitPlayerExitPosition() {
  _indexExit = -1;
  _playerExitPosition = Vec3(0.0f);
}

bool ZoneShape::IsOwnerHome() const { return glm::dot(_playerExitPosition, _playerExitPosition) < 1e-10f; }

float ZoneShape::GetMeshArea() const { return MeshUtils::GetMeshArea(mesh); }

void MakeZoneCircle(Vec2 offset, float radius, float templateRadius, std::vector<Vec2>& out) {
  out.clear();
  if (!(templateRadius > 0.0f) || !std::isfinite(templateRadius)) {
    Log::Warning("ZONE", "template radius " + std::to_string(templateRadius) + " is not positive; 10 used");
    templateRadius = 10.0f;
  }
  const float step = 0.08f / templateRadius;
  float count = std::floor(1.0f / step + 1.0f);
  // Below 3 vertices a circle has no inside; past 65536 it is no longer a zone of this arena.
  if (count < 3.0f || count > 65536.0f) {
    const float clamped = count < 3.0f ? 3.0f : 65536.0f;
    Log::Warning("ZONE", "template radius " + std::to_string(templateRadius) + " gives " +
                             std::to_string(count) + " circle vertices; " + std::to_string(int(clamped)) + " used");
    count = clamped;
  }
  const int n = int(count);
  out.reserve(size_t(n));
  const float turn = step * 2.0f * float(M_PI);
  float angle = 0.0f;
  for (int k = 0; k < n; ++k) {
    angle += turn;
    out.emplace_back(offset.x + radius * Trig::Cos(angle), offset.y + radius * Trig::Sin(angle));
  }
}

void BuildZoneMesh(std::span<const Vec2> outline, MeshData& mesh) {
  mesh.Clear();
  const size_t n = outline.size();
  if (n == 0) return;
  mesh.vertices.resize(n);
  mesh.uvs.resize(n);
  Vec2 lo = outline[0], hi = outline[0];
  for (size_t i = 0; i < n; ++i) {
    const Vec2 p = outline[i];
    mesh.vertices[i] = Vec3(p.x, p.y, 0.0f);
    mesh.uvs[i] = p / 75.0f;
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  mesh.boundsMin = Vec3(lo, 0.0f);
  mesh.boundsMax = Vec3(hi, 0.0f);
  t_clipper.Triangulate(outline, mesh.indices);
  // The clipper turns every triangle counter-clockwise, which faces +z; the game camera looks
  // at the −z side, so every triangle is turned. All faces then share the normal (0, 0, −1),
  // and so does every vertex, including one that ended up in no triangle.
  for (size_t k = 0; k + 2 < mesh.indices.size(); k += 3) std::swap(mesh.indices[k], mesh.indices[k + 1]);
  mesh.normals.assign(n, Vec3(0.0f, 0.0f, -1.0f));
  // uv runs along +x and +y; with the normal at −z the bitangent (+y) is −(n × t).
  mesh.tangents.assign(n, glm::vec4(1.0f, 0.0f, 0.0f, -1.0f));
#ifdef VANTREL_VALIDATE
  ValidateZoneMesh(outline, mesh);
#endif
}
