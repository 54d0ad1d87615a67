/*
 * Numbers materials from an atomic counter and picks the default blend: Opaque for Lit, Alpha
 * otherwise.
 */
#include "platform/render/Material.h"

#include <atomic>

namespace {
uint32_t NextMaterialId() {
  static std::atomic<uint32_t> next{1};
  return next++;
}
}  // namespace

Material::Material(ShaderKind s, Color c) : shader(s), color(c), _id(NextMaterialId()) {
  if (s != ShaderKind::Lit) blend = BlendMode::Alpha;
}

std::shared_ptr<Material> Material::Clone() const {
  auto m = std::make_shared<Material>(shader, color);
  // The constructor sets only shader, colour and default blend, so the rest is copied here.
  m->colorConstant = colorConstant;
  m->texture = texture;
  m->blend = blend;
  return m;
}
