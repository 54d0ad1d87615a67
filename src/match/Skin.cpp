/*
 * Swaps the materials of a car model's renderers and puts them back. RegisterMaterials has to run
 * before Darken or SetColor, because it remembers whatever is on the renderers at that moment;
 * Recolor and SetColor do nothing while that list is empty.
 */
#include "match/Skin.h"

#include "platform/render/Material.h"
#include "platform/render/Renderer.h"

void Skin::RegisterMaterials() {
  materials.clear();
  for (Ref<Renderer>& r : Renderers)
    if (r) materials.emplace_back(r, r->material);
}

const std::shared_ptr<Material>& Skin::LockedSkinMaterial() {
  // Built on the first call and shared by all darkened models.
  static const std::shared_ptr<Material> locked = [] {
    auto m = std::make_shared<Material>(ShaderKind::VertexColor, Color{0.16f, 0.17f, 0.22f, 1});
    m->blend = BlendMode::Opaque;
    return m;
  }();
  return locked;
}

void Skin::Darken() {
  for (Ref<Renderer>& r : Renderers)
    if (r) r->material = LockedSkinMaterial();
}

void Skin::Recolor() {
  for (auto& [r, m] : materials)
    if (r) r->material = m;
}

void Skin::SetColor(Color color) {
  // Materials are shared between models: a preview's colour goes on a copy.
  for (auto& [r, m] : materials) {
    if (!r) continue;
    std::shared_ptr<Material> tinted = m ? m->Clone() : std::make_shared<Material>();
    tinted->color = color;
    r->material = tinted;
  }
}
