// SpriteRenderer: a textured quad in the object's xy plane (icons, markers). Its size is given
// in arena units, or taken from the texture at pixelsPerUnit; pivot (0.5, 0.5) centres it on
// the object.
#pragma once

#include <memory>

#include "platform/render/Renderer.h"

class Texture;

class SpriteRenderer : public Renderer {
public:
  std::shared_ptr<Texture> texture;  // none: a white quad
  Vec2 size{0, 0};                   // arena units; 0: texture pixels / pixelsPerUnit
  float pixelsPerUnit = 100;
  Vec2 pivot{0.5f, 0.5f};            // in the quad, 0..1 from the lower left corner
  Color color = Color::White();      // times "_Color"
  bool flipX = false, flipY = false;

  Vec2 LocalSize() const;  // arena units before the object's scale
  void AppendGeometry(const RenderView& view, const DrawItem& state, GeometrySink& sink) const override;
  const Texture* drawTexture() const override;

protected:
  const Material& defaultMaterial() const override;
};
