// UIOverlayRenderer: the renderer of the UI camera's object. It writes the canvases' geometry
// for that camera's view alone; other cameras that happen to see layer 31 get nothing from it.
#pragma once

#include "platform/render/Renderer.h"

class UISystem;

class UIOverlayRenderer : public Renderer {
public:
  explicit UIOverlayRenderer(UISystem& ui) : _ui(&ui) {}

  void AppendGeometry(const RenderView& view, const DrawItem& state, GeometrySink& sink) const override;
  const Texture* drawTexture() const override;

protected:
  const Material& defaultMaterial() const override;

private:
  UISystem* _ui;
};
