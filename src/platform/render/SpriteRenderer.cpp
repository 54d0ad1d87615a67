/*
 * Writes a sprite as one world-space quad. LocalSize measures the same texture that drawTexture
 * hands to the draw item, so the fallback from own texture to the material's to plain white
 * decides both the picture and the default size.
 */
#include "platform/render/SpriteRenderer.h"

#include "platform/render/DrawList.h"
#include "platform/render/GeometrySink.h"
#include "platform/render/Texture.h"
#include "platform/scene/Transform.h"

const Material& SpriteRenderer::defaultMaterial() const {
  static const Material sprite(ShaderKind::Textured, Color::White());
  return sprite;
}

const Texture* SpriteRenderer::drawTexture() const {
  if (texture) return texture.get();
  if (const Texture* t = sharedMaterial().texture.get()) return t;
  return Texture::White().get();
}

Vec2 SpriteRenderer::LocalSize() const {
  // Both sides must be positive for the explicit size to count; otherwise the texture decides
  // both: 256 by 128 pixels at 100 per unit give 2.56 by 1.28.
  if (size.x > 0 && size.y > 0) return size;
  const Texture* t = drawTexture();
  const float ppu = pixelsPerUnit > 0 ? pixelsPerUnit : 100;
  return Vec2(float(t->width()), float(t->height())) / ppu;
}

void SpriteRenderer::AppendGeometry(const RenderView&, const DrawItem& state, GeometrySink& sink) const {
  const Vec2 s = LocalSize();
  // Puts the pivot at the object's origin: pivot (0.5, 0) with size (2, 1) spans x from -1 to 1
  // and y from 0 to 1.
  const Vec2 lo = -pivot * s, hi = lo + s;
  const glm::mat4 toWorld = transform().LocalToWorld();
  auto world = [&](float x, float y) { return Vec3(toWorld * glm::vec4(x, y, 0, 1)); };
  const Color tint = ResolvedColor();
  const uint32_t rgba = PackColor({color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a});
  const float u0 = flipX ? 1.0f : 0.0f, u1 = 1 - u0;
  const float v0 = flipY ? 0.0f : 1.0f, v1 = 1 - v0;  // image rows run top down
  sink.Begin(state);
  if (!sink.Reserve(4)) return;
  const uint16_t a = sink.Vertex(world(lo.x, lo.y), rgba, {u0, v0});
  const uint16_t b = sink.Vertex(world(hi.x, lo.y), rgba, {u1, v0});
  const uint16_t c = sink.Vertex(world(hi.x, hi.y), rgba, {u1, v1});
  const uint16_t d = sink.Vertex(world(lo.x, hi.y), rgba, {u0, v1});
  sink.Quad(a, b, c, d);
}
