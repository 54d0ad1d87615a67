// MeshRenderer: draws a Mesh with the object's transform. The default material is Lit white;
// the game tints through "_Color" / "_ColorConstant" overrides. Meshes are uploaded to the GPU
// once per version, so an unchanged territory costs one draw call and no upload.
#pragma once

#include <memory>

#include "platform/render/Mesh.h"
#include "platform/render/Renderer.h"

class MeshRenderer : public Renderer {
public:
  MeshRenderer() { drawOrder = 2000; }
  explicit MeshRenderer(std::shared_ptr<Mesh> m) : MeshRenderer() { mesh = std::move(m); }

  std::shared_ptr<Mesh> mesh;  // none draws nothing

  bool isDynamic() const override { return false; }
  void AppendGeometry(const RenderView&, const DrawItem&, GeometrySink&) const override {}

protected:
  const Material& defaultMaterial() const override;
};
