#include "match/Skin.h"

#include "platform/render/Material.h"
#include "platform/render/Renderer.h"

void Skin::RegisterMaterials() {
  materials.clear();
  for (Ref<Renderer>& r : Renderers)
    if (r) materials.emplace_back(r, r->material);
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
