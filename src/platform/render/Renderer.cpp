/*
 * Gives each renderer its creation serial, keeps it registered with the scene's render system
 * while enabled, and resolves its colours from override to material.
 */
#include "platform/render/Renderer.h"

#include "platform/render/RenderSystem.h"
#include "platform/scene/Scene.h"

namespace {
uint32_t g_nextSerial = 1;
}

Renderer::Renderer() : _serial(g_nextSerial++) {}

Renderer::~Renderer() {
  if (_system) _system->Unregister(*this);
}

const Material& Renderer::sharedMaterial() const { return material ? *material : defaultMaterial(); }

const Texture* Renderer::drawTexture() const { return sharedMaterial().texture.get(); }

Color Renderer::ResolvedColor() const {
  if (const auto& c = _block.GetColor(PropertyBlock::kColor)) return *c;
  return sharedMaterial().color;
}

Color Renderer::ResolvedColorConstant(float ambient) const {
  if (const auto& c = _block.GetColor(PropertyBlock::kColorConstant)) return *c;
  if (const auto& c = sharedMaterial().colorConstant) return *c;
  // With neither an override nor a material value, the resolved colour is dimmed and its alpha
  // kept: red 0.5 at ambient 0.6 gives 0.3.
  const Color lit = ResolvedColor();
  return {lit.r * ambient, lit.g * ambient, lit.b * ambient, lit.a};
}

void Renderer::OnEnable() { scene().System<RenderSystem>().Register(*this); }

void Renderer::OnDisable() {
  if (_system) _system->Unregister(*this);
}
