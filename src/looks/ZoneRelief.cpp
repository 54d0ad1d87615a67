#include "looks/ZoneRelief.h"

#include <algorithm>
#include <cmath>

#include "looks/ModelRenderer.h"
#include "match/Zone.h"
#include "platform/render/DrawList.h"
#include "platform/render/GeometrySink.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderView.h"
#include "platform/scene/Scene.h"

namespace {
constexpr float kSideShade = 0.82f;  // the side's colour: this much of the top's, before lighting
constexpr float kWallAmbient = 0.62f;

Color Scale(const Color& c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }

// Twice the signed area: positive for a counter-clockwise outline.
float SignedArea2(const std::vector<Vec2>& p) {
  float a = 0;
  for (size_t i = 0, j = p.size() - 1; i < p.size(); j = i++) a += p[j].x * p[i].y - p[i].x * p[j].y;
  return a;
}
}  // namespace

const Material& ZoneRelief::defaultMaterial() const {
  static const std::shared_ptr<Material> solid = [] {
    auto m = std::make_shared<Material>(ShaderKind::VertexColor, Color::White());
    m->blend = BlendMode::Opaque;
    return m;
  }();
  return *solid;
}

Color ZoneRelief::SideColor(const Zone& zone) { return Scale(zone.color, kSideShade); }

void ZoneRelief::Awake() {
  Renderer::Awake();
  _zone = gameObject().GetComponentInParent<Zone>();
}

void ZoneRelief::Rebuild(const std::vector<Vec2>& p) const {
  _wall.clear();
  const size_t n = p.size();
  if (n < 3) return;
  _min = _max = p[0];
  for (const Vec2& q : p) {
    _min = glm::min(_min, q);
    _max = glm::max(_max, q);
  }
  const float winding = SignedArea2(p) >= 0 ? 1.0f : -1.0f;
  // Outward normal of edge i (p[i] to p[i+1]); a wall shows where it faces the camera (-y).
  std::vector<Vec2> normal(n);
  std::vector<bool> shows(n);
  for (size_t i = 0; i < n; ++i) {
    const Vec2 d = p[(i + 1) % n] - p[i];
    const float len = glm::length(d);
    normal[i] = len > 1e-6f ? winding * Vec2(d.y, -d.x) / len : Vec2(0);
    shows[i] = normal[i].y < -1e-4f;
  }
  // Start at an edge after a hidden one, so runs do not wrap round the end of the outline.
  size_t first = 0;
  while (first < n && !(shows[first] && !shows[(first + n - 1) % n])) ++first;
  if (first == n) first = 0;  // every edge shows (cannot happen for a closed outline) or none
  const Vec3 toLight = ModelRenderer::ToLight();
  auto lightOf = [&](Vec2 nrm) {
    const Vec3 n3(nrm, 0);
    const float len = glm::length(n3);
    const float d = len > 1e-6f ? std::max(0.0f, glm::dot(n3 / len, toLight)) : 0.0f;
    return kWallAmbient + (1 - kWallAmbient) * d;
  };
  for (size_t k = 0; k < n; ++k) {
    const size_t i = (first + k) % n;
    if (!shows[i]) continue;
    const size_t prev = (i + n - 1) % n;
    const bool runStart = !shows[prev] || k == 0;
    if (runStart) _wall.push_back({p[i], lightOf(normal[i]), true});
    // The point where this edge ends, shaded by the edges on either side of it that show.
    const size_t next = (i + 1) % n;
    const Vec2 across = shows[next] && next != first ? normal[i] + normal[next] : normal[i];
    _wall.push_back({p[next], lightOf(across), false});
  }
}

void ZoneRelief::AppendGeometry(const RenderView& view, const DrawItem& state, GeometrySink& sink) const {
  if (!_zone) return;
  const ZoneShape& shape = _zone->shape();
  if (shape.revision != _builtRevision) {
    Rebuild(shape.zonePoints);
    _builtRevision = shape.revision;
  }
  if (_wall.empty() && !shape.IsDestroyed) return;
  const Vec2 middle = (_min + _max) * 0.5f;
  if (!view.Sees(Vec3(middle, 0), 0.5f * glm::length(_max - _min) + wallHeight)) return;
  // How far the zone has sunk, 0..1; the slab slides down by that part of the wall's height.
  const float sunk = std::clamp(_zone->transform().position().z / kSinkDepth, 0.0f, 1.0f);
  const float drop = wallHeight * sunk, height = wallHeight - drop;
  const Color side = SideColor(*_zone);
  const Vec2 shift(0, -drop);

  sink.Begin(state);
  if (height > 1e-4f) {  // The wall band, a quad strip per run of visible edges
    size_t i = 0;
    while (i < _wall.size()) {
      size_t end = i + 1;
      while (end < _wall.size() && !_wall[end].runStart) ++end;
      for (size_t from = i; from + 1 < end;) {
        const size_t to = std::min(end, from + GeometrySink::kMaxBatchVertices / 2);
        if (!sink.Reserve((to - from) * 2)) return;
        uint16_t prevTop = 0, prevBottom = 0;
        for (size_t k = from; k < to; ++k) {
          const WallPoint& w = _wall[k];
          const uint32_t rgba = PackColor(Scale(side, w.light));
          const uint16_t top = sink.Vertex(Vec3(w.at + shift, 0), rgba);
          const uint16_t bottom = sink.Vertex(Vec3(w.at + shift - Vec2(0, height), 0), rgba);
          if (k > from) sink.Quad(prevTop, top, bottom, prevBottom);
          prevTop = top;
          prevBottom = bottom;
        }
        from = to - 1;
        if (to == end) break;
      }
      i = end;
    }
  }
  if (shape.IsDestroyed && !shape.mesh.vertices.empty()) {  // The sinking top, on the plane
    const MeshData& m = shape.mesh;
    if (m.vertices.size() > GeometrySink::kMaxBatchVertices || !sink.Reserve(m.vertices.size())) return;
    const MeshRenderer* r = _zone->Renderer();
    const uint32_t rgba = PackColor(r ? r->ResolvedColor() : _zone->color);
    uint16_t first = 0;
    for (size_t k = 0; k < m.vertices.size(); ++k) {
      const uint16_t at = sink.Vertex(Vec3(Vec2(m.vertices[k]) + shift, 0), rgba);
      if (k == 0) first = at;
    }
    for (size_t k = 0; k + 2 < m.indices.size(); k += 3)
      sink.Triangle(uint16_t(first + m.indices[k]), uint16_t(first + m.indices[k + 1]), uint16_t(first + m.indices[k + 2]));
  }
}

GameObject* MakeZoneRelief(Scene& scene, Transform& zone) {
  GameObject* relief = scene.CreateObject("Relief", &zone);
  relief->AddComponent<ZoneRelief>();
  return relief;
}
