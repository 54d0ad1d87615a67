/*
 * Takes convex polygons through transform, clipping and triangulation into the sink. The
 * transform, clip and texture are state set beforehand and used by each later Polygon call; Quad
 * is a shorthand that ends there too. Untextured drawing keeps a single texture coordinate on a
 * white patch, chosen together with the texture in SetTexture.
 */
#include "platform/ui/UIGeometry.h"

#include "platform/render/GeometrySink.h"
#include "platform/render/Texture.h"

namespace {
UIVertex Mix(const UIVertex& a, const UIVertex& b, float t) {
  return {a.position + (b.position - a.position) * t, a.uv + (b.uv - a.uv) * t, Lerp(a.color, b.color, t)};
}

// Keeps the part of polygon `in` where side(p) >= 0 (side linear along edges).
template <class Side>
void ClipBy(const std::vector<UIVertex>& in, std::vector<UIVertex>& out, Side side) {
  out.clear();
  const size_t n = in.size();
  for (size_t i = 0; i < n; ++i) {
    const UIVertex& a = in[i];
    const UIVertex& b = in[(i + 1) % n];
    const float da = side(a.position), db = side(b.position);
    if (da >= 0) out.push_back(a);
    // The edge crosses the border, and t is where: da = 3 and db = -1 give 3 / 4 of the way from a
    // to b. The signs differ, so the divisor is never zero.
    if ((da >= 0) != (db >= 0)) out.push_back(Mix(a, b, da / (da - db)));
  }
}
}  // namespace

UIGeometry::UIGeometry(GeometrySink* sink, const DrawItem& state, float pixelsPerUnit)
    : _sink(sink), _state(state), _pixelsPerUnit(pixelsPerUnit), _solidTexture(Texture::White().get()) {
  _state.texture = _solidTexture;
}

void UIGeometry::SetSolidTexture(const Texture* texture) {
  // A negative whiteTexel.x marks a texture without a white patch.
  _solidTexture = texture && texture->whiteTexel.x >= 0 ? texture : Texture::White().get();
  if (_solid && _state.texture == Texture::White().get()) SetTexture(nullptr);
}

void UIGeometry::SetClip(const UIRect* clip) {
  _clipped = clip != nullptr;
  if (clip) _clip = *clip;
}

void UIGeometry::SetTexture(const Texture* texture) {
  _solid = !texture || texture == Texture::White().get();
  if (!_solid) {
    _state.texture = texture;
    return;
  }
  // The texture in use serves when it has a patch (a label's atlas); the 1 x 1 white one gives
  // way to the solid texture, which the labels may share.
  if (_state.texture == Texture::White().get() || _state.texture->whiteTexel.x < 0) _state.texture = _solidTexture;
  // Read after the choice above, since the coordinate is valid only in the texture it came from.
  _solidUv = _state.texture->whiteTexel;
}

void UIGeometry::Polygon(const UIVertex* v, size_t count) {
  if (count < 3) return;
  bool shows = _state.blend == BlendMode::Opaque;  // blending a fully transparent polygon leaves the frame as it was
  // Tests the packed alpha byte, so an alpha too small to survive packing counts as transparent.
  // One visible vertex is enough to draw the whole polygon.
  for (size_t i = 0; i < count && !shows; ++i) shows = PackColor(v[i].color) >> 24 != 0;
  if (!shows) return;
  _a.assign(v, v + count);
  for (UIVertex& p : _a) {
    p.position = Vec2(_toCanvas * glm::vec3(p.position, 1));
    if (_solid) p.uv = _solidUv;
  }

  if (_clipped) {
    UIRect bounds{_a[0].position, _a[0].position};
    for (const UIVertex& p : _a) {
      bounds.min = glm::min(bounds.min, p.position);
      bounds.max = glm::max(bounds.max, p.position);
    }
    // The bounds settle the two cheap cases: wholly outside draws nothing, wholly inside skips the
    // four passes.
    if (!bounds.Overlaps(_clip)) return;
    if (!(_clip.Contains(bounds.min) && _clip.Contains(bounds.max))) {
      const UIRect c = _clip;
      // Each pass cuts one side, reading one buffer and filling the other; after four the result
      // is back in _a.
      ClipBy(_a, _b, [&](Vec2 p) { return p.x - c.min.x; });
      ClipBy(_b, _a, [&](Vec2 p) { return c.max.x - p.x; });
      ClipBy(_a, _b, [&](Vec2 p) { return p.y - c.min.y; });
      ClipBy(_b, _a, [&](Vec2 p) { return c.max.y - p.y; });
      if (_a.size() < 3) return;
    }
  }

  // A fan of n vertices has n - 2 triangles. Counted before the sink check, so a geometry without
  // a sink still counts.
  _triangles += _a.size() - 2;
  if (!_sink) return;
  _sink->Begin(_state);
  if (!_sink->Reserve(_a.size())) return;
  const uint16_t first = _sink->Vertex(Vec3(_a[0].position * _pixelsPerUnit, 0), PackColor(_a[0].color), _a[0].uv);
  uint16_t prev = _sink->Vertex(Vec3(_a[1].position * _pixelsPerUnit, 0), PackColor(_a[1].color), _a[1].uv);
  // Each triangle joins the first vertex to the next edge: a quad gives 0 1 2 and 0 2 3. This
  // covers the shape properly only because it is convex.
  for (size_t i = 2; i < _a.size(); ++i) {
    const uint16_t next = _sink->Vertex(Vec3(_a[i].position * _pixelsPerUnit, 0), PackColor(_a[i].color), _a[i].uv);
    _sink->Triangle(first, prev, next);
    prev = next;
  }
}

void UIGeometry::Quad(const UIRect& r, Vec2 uv00, Vec2 uv11, Color color) {
  const UIVertex v[4] = {{r.min, uv00, color},
                         {{r.max.x, r.min.y}, {uv11.x, uv00.y}, color},
                         {r.max, uv11, color},
                         {{r.min.x, r.max.y}, {uv00.x, uv11.y}, color}};
  Polygon(v, 4);
}
