// Renderer: what every drawing component shares: a material, per-renderer colour overrides,
// a draw order and a visible flag. A renderer is drawn while it is live (enabled, object
// active), visible, and its object's layer is in the camera's culling mask.
//
// Draw order (the render queue): lower draws first; among equal values, lower material id,
// then creation order. Geometry drawn later wins where it lies in (nearly) the same depth:
// the ground at 2000, its shadow copy at 2001, territories at 3002. Elsewhere depth decides,
// so what lies behind the plane stays hidden by the ground.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/render/Material.h"
#include "platform/render/PropertyBlock.h"
#include "platform/scene/Component.h"

class GeometrySink;
class Texture;
class RenderSystem;
struct DrawItem;
struct RenderView;

class Renderer : public Component {
public:
  Renderer();
  ~Renderer() override;

  std::shared_ptr<Material> material;  // none: the kind's default material
  int drawOrder = 3000;                // render queue value
  bool visible = true;

  void GetPropertyBlock(PropertyBlock& out) const { out = _block; }
  void SetPropertyBlock(const PropertyBlock& block) { _block = block; }
  // "_Color" and "_ColorConstant" both `c`, other overrides kept: one flat colour on every face.
  void SetFlatColor(Color c) {
    _block.SetColor(PropertyBlock::kColor, c);
    _block.SetColor(PropertyBlock::kColorConstant, c);
  }
  const PropertyBlock& propertyBlock() const { return _block; }

  const Material& sharedMaterial() const;  // material, or the default of this kind
  Color ResolvedColor() const;             // "_Color": override, else the material's
  Color ResolvedColorConstant(float ambient) const;  // "_ColorConstant", see Material.h
  uint32_t serial() const { return _serial; }  // creation order among renderers

  // Dynamic renderers write their geometry for one view; mesh renderers return false here
  // and are drawn from their mesh.
  virtual bool isDynamic() const { return true; }
  virtual void AppendGeometry(const RenderView& view, const DrawItem& state, GeometrySink& sink) const = 0;
  virtual const Texture* drawTexture() const;  // what a Textured material samples

  // Register with and leave the render system: a subclass overriding them calls these.
  void OnEnable() override;
  void OnDisable() override;

protected:
  virtual const Material& defaultMaterial() const = 0;

private:
  friend class RenderSystem;
  PropertyBlock _block;
  uint32_t _serial;
  RenderSystem* _system = nullptr;  // where it is registered while live
  size_t _slot = 0;                 // its index in the system's list
};
