/*
 * Supplies one white Lit material, created on first use and shared by every MeshRenderer.
 */
#include "platform/render/MeshRenderer.h"

const Material& MeshRenderer::defaultMaterial() const {
  static const Material lit(ShaderKind::Lit, Color::White());
  return lit;
}
