// ModelRenderer: draws a shared low-poly Model with its object's transform, lit on the CPU from
// one fixed light so the solids read in the tilted view (tops brightest, faces towards the
// camera a little darker, the far sides darkest).
//
// Models are dynamic geometry: every model renderer of one material and draw order goes into
// one draw call, so 25 vehicles, the obstacles, coins and the crown cost one call together.
// Paint parts take the renderer's "_Color" (the owner's colour), the other parts keep theirs.
#pragma once

#include <memory>
#include <vector>

#include "looks/Model.h"
#include "platform/render/Renderer.h"

class ModelRenderer : public Renderer {
public:
  static constexpr int kDrawOrder = 2500;  // opaque solids after the ground, before territories

  ModelRenderer();
  explicit ModelRenderer(std::shared_ptr<const Model> m) : ModelRenderer() { model = std::move(m); }

  std::shared_ptr<const Model> model;
  float ambient = 0.55f;  // brightness of faces turned from the light, 0..1

  static Vec3 ToLight();  // unit, world: from the upper left of the screen, towards the camera

  void AppendGeometry(const RenderView& view, const DrawItem& state, GeometrySink& sink) const override;

protected:
  const Material& defaultMaterial() const override;

private:
  mutable std::vector<float> _light;   // reused per frame: brightness per normal
  mutable std::vector<uint32_t> _lit;  // reused per frame: packed colour per shade
};
