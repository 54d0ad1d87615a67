/*
 * Hooks the UI into the render system as an ordinary renderer: it supplies an alpha-blended
 * material and a white texture as the starting state, then hands the actual drawing to
 * UISystem::Draw.
 */
#include "platform/ui/UIOverlayRenderer.h"

#include "platform/render/Camera.h"
#include "platform/render/RenderView.h"
#include "platform/render/Texture.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/UISystem.h"

const Material& UIOverlayRenderer::defaultMaterial() const {
  static const Material& ui = *[] {
    static Material m(ShaderKind::Textured, Color::White());
    m.blend = BlendMode::Alpha;
    return &m;
  }();
  return ui;
}

const Texture* UIOverlayRenderer::drawTexture() const { return Texture::White().get(); }

void UIOverlayRenderer::AppendGeometry(const RenderView& view, const DrawItem& state, GeometrySink& sink) const {
  const Camera* camera = _ui->camera();
  // Without a UI camera, or on an object other than the camera's own, nothing is drawn.
  if (!camera || &camera->gameObject() != &gameObject()) return;
  // The view of the UI camera is the one placed where that camera is, looking along +z.
  const Transform& t = camera->transform();
  if (view.position != t.position() || view.forward != t.forward()) return;
  _ui->Draw(state, sink);
}
