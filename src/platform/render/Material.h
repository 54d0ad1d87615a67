// Material: how a renderer's geometry is shaded. Renderers share materials (a trail skin's
// material serves every trail wearing it); per-renderer colours go in a PropertyBlock instead,
// so sharing never forces a copy.
//
// Shaders:
// - Lit: flat colour with a directional shade from the normals. Faces turned to the light
//   take "_Color"; faces turned away take "_ColorConstant" (unset: "_Color" dimmed by the
//   render system's ambient factor). A face square to the light shows "_Color" exactly.
// - VertexColor: the geometry's own colours times "_Color" (lines, particles).
// - Textured: texture times vertex colour times "_Color" (text, sprites).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "platform/core/Math.h"

class Texture;

enum class ShaderKind : uint8_t { Lit, VertexColor, Textured };
enum class BlendMode : uint8_t { Opaque, Alpha, Additive };

class Material {
public:
  explicit Material(ShaderKind shader = ShaderKind::Lit, Color color = Color::White());
  Material(const Material&) = delete;
  Material& operator=(const Material&) = delete;
  std::shared_ptr<Material> Clone() const;  // a new material (its own id) with the same values

  uint32_t id() const { return _id; }  // creation order: a stable batching key run to run

  ShaderKind shader;
  Color color;                        // "_Color" unless a renderer overrides it
  std::optional<Color> colorConstant; // "_ColorConstant" unless a renderer overrides it
  std::shared_ptr<Texture> texture;   // Textured only; none samples white
  BlendMode blend = BlendMode::Opaque;

private:
  uint32_t _id;
};
