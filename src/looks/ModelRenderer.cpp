/*
 * Writes a shared model into a batch as world-space triangles that are already lit. AppendGeometry
 * first gives up on models that are empty, too big for a batch or out of view, then lights the
 * normals, packs the shades from them and copies the vertices out. The scratch tables are mutable
 * members, so one renderer must not be appended from two threads at once.
 */
#include "looks/ModelRenderer.h"

#include <algorithm>

#include "platform/render/DrawList.h"
#include "platform/render/GeometrySink.h"
#include "platform/render/RenderView.h"
#include "platform/scene/Transform.h"

ModelRenderer::ModelRenderer() { drawOrder = kDrawOrder; }

const Material& ModelRenderer::defaultMaterial() const {
  static const std::shared_ptr<Material> solid = [] {
    auto m = std::make_shared<Material>(ShaderKind::VertexColor, Color::White());
    m->blend = BlendMode::Opaque;  // solids write depth: what stands in front hides what is behind
    return m;
  }();
  return *solid;
}

Vec3 ModelRenderer::ToLight() {
  static const Vec3 toLight = glm::normalize(Vec3(-0.3f, -0.6f, -1.0f));
  return toLight;
}

void ModelRenderer::AppendGeometry(const RenderView& view, const DrawItem& state, GeometrySink& sink) const {
  const Model* m = model.get();
  if (!m || m->vertices.empty() || m->vertices.size() > GeometrySink::kMaxBatchVertices) return;
  const glm::mat4 toWorld = transform().LocalToWorld();
  {  // Nothing to write for a model wholly outside the view
    const Vec3 scale = glm::abs(transform().lossyScale());
    // Half the diagonal of the bounds times the largest axis scale encloses the model at any
    // rotation.
    const float radius = 0.5f * glm::length(m->boundsMax - m->boundsMin) * std::max({scale.x, scale.y, scale.z});
    if (!view.Sees(Vec3(toWorld * glm::vec4((m->boundsMin + m->boundsMax) * 0.5f, 1)), radius)) return;
  }
  // The inverse transpose keeps normals square to their faces under uneven scale; it needs a
  // transform with no zero scale.
  const glm::mat3 toWorldNormal = glm::transpose(glm::inverse(glm::mat3(toWorld)));
  const Color tint = ResolvedColor();

  {  // Light each normal, then pack each shade, once: models have a few dozen of each
    const Vec3 toLight = ToLight();
    _light.resize(m->normals.size());
    for (size_t n = 0; n < m->normals.size(); ++n) {
      const Vec3 wn = glm::normalize(toWorldNormal * m->normals[n]);
      // With the default ambient, faces turned from the light stop at 0.55, a dot of 0.5 gives
      // 0.775 and a face square to it gets 1.
      _light[n] = ambient + (1 - ambient) * std::max(0.0f, glm::dot(wn, toLight));
    }
    _lit.resize(m->shades.size());
    for (size_t i = 0; i < m->shades.size(); ++i) {
      const ModelShade& s = m->shades[i];
      Color base = m->colors[s.color];
      if (m->paint[s.color]) base = {base.r * tint.r, base.g * tint.g, base.b * tint.b, base.a * tint.a};
      const float light = _light[s.normal];
      _lit[i] = PackColor({base.r * light, base.g * light, base.b * light, base.a});
    }
  }

  sink.Begin(state);
  if (!sink.Reserve(m->vertices.size())) return;
  uint16_t first = 0;
  for (size_t i = 0; i < m->vertices.size(); ++i) {
    const ModelVertex& v = m->vertices[i];
    const Vec3 p = Vec3(toWorld * glm::vec4(v.position, 1));
    const uint16_t at = sink.Vertex(p, _lit[v.shade]);
    // The model's indices count from its own first vertex, so they shift by where the batch placed
    // it: with first at 100, index 2 becomes 102.
    if (i == 0) first = at;
  }
  for (size_t i = 0; i + 2 < m->indices.size(); i += 3)
    sink.Triangle(uint16_t(first + m->indices[i]), uint16_t(first + m->indices[i + 1]), uint16_t(first + m->indices[i + 2]));
}
