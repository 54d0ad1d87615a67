#include "match/Playground.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "game/GameManager.h"
#include "geometry/MathUtils.h"
#include "geometry/MeshUtils.h"
#include "geometry/ZoneShape.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/path/PathService.h"
#include "platform/physics/PolygonCollider2D.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/core/Trig.h"

Playground* Playground::Instance = nullptr;

namespace {
constexpr float kTwoPi = 6.28318530718f;
constexpr int kGroundDrawOrder = 2000;
constexpr int kShadowDrawOrder = 2001;
constexpr float kShadowDepth = 0.8f;   // arena units behind the ground
constexpr float kRingMargin = 20.0f;   // the ring's outer rectangle lies this far outside
constexpr float kPathNodeSize = 2.0f;  // arena units per pathfinding node
// Far beyond any arena (the largest is 120 from the centre): a damaged outline or radius
// sizes its grid and ground circle no larger than this.
constexpr float kMaxGridHalfExtent = 500.0f;  // arena units
constexpr float kMaxGroundVertices = 1e5f;

// Nodes across for ground reaching from lo to hi: twice the farther of the two from the
// centre, clamped before the conversion (out of int's range it is undefined). False when the
// extent had to be clamped or there is none (no points: hi below lo), which gives 0 nodes.
bool GridSpan(float lo, float hi, int& nodes) {
  nodes = 0;
  if (!(hi >= lo)) return false;
  const float half = std::max(std::abs(lo), std::abs(hi));
  nodes = 2 * int(std::min(half, kMaxGridHalfExtent));
  return half <= kMaxGridHalfExtent;
}

void UploadMesh(const MeshData& data, Mesh& mesh) {
  mesh.Clear();
  mesh.SetVertices(data.vertices);
  mesh.SetNormals(data.normals);
  mesh.SetUV(data.uvs);
  mesh.SetTriangles(data.indices);
  mesh.RecalculateBounds();
}
}  // namespace

void Playground::Awake() {
  if (!Instance) Instance = this;
  _polygonCollider = gameObject().GetComponent<PolygonCollider2D>();
}

void Playground::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void Playground::OnEnable() {
  if (!_renderer) {
    _renderer = gameObject().GetComponent<MeshRenderer>();
    if (!_renderer) _renderer = gameObject().AddComponent<MeshRenderer>();
    _renderer->drawOrder = kGroundDrawOrder;
  }
  // The environment may have set the radius (and so built the ground) before the first enable.
  if (!_generated) {
    GenerateLevel();
  } else if (_renderer->mesh != _mesh) {
    _renderer->mesh = _mesh;
    SetColor();
  }
}

void Playground::GenerateLevel() {
  _generated = true;
  ++levelBuilds;
  if (_shadow) scene().Destroy(_shadow.get());
  _shadow = nullptr;

  std::vector<Vec2> outline;
  if (!_currentLevel) {
    const float a = 0.15f / _Radius;
    const float count = 1.0f / a + 1.0f;  // a radius that is no positive number gives no ground
    const int n = count > 0.0f ? int(std::min(count, kMaxGroundVertices)) : 0;
    outline.reserve(size_t(n));
    for (int k = 1; k <= n; ++k) {
      const float theta = float(k) * a * kTwoPi;
      outline.emplace_back(_Radius * Trig::Cos(theta), _Radius * Trig::Sin(theta));
    }
  } else {
    for (const Vec3& p : _currentLevel->m_Points) outline.emplace_back(p.x, p.z);
  }
  GenerateZoneMesh(outline);
  SetColor();
}

void Playground::GenerateZoneMesh(const std::vector<Vec2>& outline) {
  _zonePoints = outline;
  BuildZoneMesh(_zonePoints, _meshData);
  if (!_mesh) _mesh = std::make_shared<Mesh>();
  UploadMesh(_meshData, *_mesh);
  if (_renderer) _renderer->mesh = _mesh;
  GenerateShadow();
  if (hasDeathCollider) GenerateWalls(_zonePoints);
  aera = MeshUtils::GetMeshArea(_meshData);
}

void Playground::GenerateShadow() {
  // Only the drawn mesh is copied: no arena behaviour, no collider, no tag.
  GameObject* shadow = scene().CreateObject("shadow", &transform());
  shadow->tag = "Untagged";
  shadow->transform().localPosition = {0, 0, kShadowDepth};
  auto* r = shadow->AddComponent<MeshRenderer>(_mesh);
  r->drawOrder = kShadowDrawOrder;
  _shadow = shadow;
  SetShadowColor(ShadowColor);
}

void Playground::SetShadowColor(Color c) {
  if (!_shadow) return;
  if (auto* r = _shadow->GetComponent<MeshRenderer>()) r->SetFlatColor(c);
}

void Playground::SetColor() {
  if (_renderer) _renderer->SetFlatColor(color);
}

void Playground::GenerateWalls(const std::vector<Vec2>& outline) {
  minX = minY = 100000;
  maxX = maxY = -100000;
  const float R = _Radius;
  std::vector<Vec2> border;
  border.reserve(outline.size());
  float phi = 0;
  for (size_t i = 0; i < outline.size(); ++i) {
    const Vec2 v = outline[i];
    if (_currentLevel && i < _currentLevel->m_Directions.size()) {
      const Vec3 d = _currentLevel->m_Directions[i];
      const float alpha = Trig::Atan2(d.z, d.x);
      border.push_back(v + Vec2(-Trig::Sin(alpha), Trig::Cos(alpha)));
    } else {
      // A slightly finer step than the ground's: the ring covers ~99.5 % of a turn and its
      // closing edge spans the rest.
      phi += 0.15f / (R + 0.5f) * kTwoPi;
      border.emplace_back((R + 1) * Trig::Cos(phi), (R + 1) * Trig::Sin(phi));
    }
    minX = std::min(minX, v.x);
    minY = std::min(minY, v.y);
    maxX = std::max(maxX, v.x);
    maxY = std::max(maxY, v.y);
  }
  if (!_polygonCollider) _polygonCollider = gameObject().AddComponent<PolygonCollider2D>();
  _polygonCollider->SetTrigger(false);
  const std::vector<Vec2> rect = {{minX - kRingMargin, minY - kRingMargin},
                                  {minX - kRingMargin, maxY + kRingMargin},
                                  {maxX + kRingMargin, maxY + kRingMargin},
                                  {maxX + kRingMargin, minY - kRingMargin}};
  _polygonCollider->SetPathCount(2);
  _polygonCollider->SetPath(0, rect);
  _polygonCollider->SetPath(1, border);

  // The grid covers the bounds, centred on the origin, 2 units a node.
  PathService& paths = scene().System<PathService>();
  int width = 0, depth = 0;
  const bool fitsX = GridSpan(minX, maxX, width), fitsY = GridSpan(minY, maxY, depth);
  if (!fitsX || !fitsY)
    Log::Warning("ARENA", "ground from (" + std::to_string(minX) + ", " + std::to_string(minY) + ") to (" +
                              std::to_string(maxX) + ", " + std::to_string(maxY) + "): path grid of " +
                              std::to_string(width) + " by " + std::to_string(depth) + " nodes");
  paths.Resize(width, depth, kPathNodeSize);
  paths.Scan();
}

void Playground::SetRadius(float radius) {
  const float old = _Radius;
  _Radius = radius;
  if (radius != old) GenerateLevel();
}

void Playground::GenerateNewLevel(std::optional<MapOutline> map) {
  _currentLevel = std::move(map);
  if (_shadow) _shadow->transform().SetParent(nullptr);
  GenerateLevel();
}

float Playground::GetPercent(float areaToCompare) const {
  GameManager* game = GameManager::api();
  const float k = game && game->IsMapsGame() ? 101.0f : 100.0f;
  if (aera <= 0) return 0;
  return std::min(100.0f, (areaToCompare / aera + 0.005f) * k);
}

bool Playground::ContainsDisc(Vec2 centre, float radius) const {
  if (!MeshUtils::IsPointInside(centre, _zonePoints)) return false;
  const size_t n = _zonePoints.size();
  for (size_t i = 0; i < n; ++i) {
    const Vec2 a = _zonePoints[i], b = _zonePoints[(i + 1) % n];
    if (glm::distance(MathUtils::PointOnSegment(a, b, centre), centre) < radius) return false;
  }
  return true;
}

Vec2 Playground::GetAvailablePosition() const {
  for (int attempt = 0; attempt < 100; ++attempt) {
    const float x = Random::Range(minX, maxX);
    const float y = Random::Range(minY, maxY);
    if (MeshUtils::IsPointInside(Vec2(x, y), _zonePoints)) return {x, y};
  }
  return {0, 0};
}
