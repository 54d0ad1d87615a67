/*
 * Lays text out into local quads and writes them as world-space geometry textured from the font's
 * atlas. Layout keeps its result together with the settings it was built from, so LocalSize and
 * AppendGeometry both call it first and pay for the work only after a change. Colour and transform
 * are applied at drawing and do not cause a new layout.
 */
#include "platform/render/TextMesh.h"

#include <algorithm>

#include "platform/render/DrawList.h"
#include "platform/render/GeometrySink.h"
#include "platform/render/RenderView.h"
#include "platform/render/Texture.h"
#include "platform/scene/Transform.h"

namespace {
Color Multiply(const Color& a, const Color& b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }
}  // namespace

const Material& TextMesh::defaultMaterial() const {
  static const Material text(ShaderKind::Textured, Color::White());
  return text;
}

const Font* TextMesh::ActiveFont() const {
  if (font) return font.get();
  static const Font* fallback = Font::Default().get();  // Default() keeps it alive
  return fallback;
}

const Texture* TextMesh::drawTexture() const {
  const Font* f = ActiveFont();
  return f ? f->atlas().get() : nullptr;
}

Vec2 TextMesh::LocalSize() {
  Layout();
  return _size;
}

void TextMesh::Layout() const {
  const Font* f = ActiveFont();
  if (f == _laidFont && text == _laidText && characterSize == _laidSize && lineSpacing == _laidSpacing &&
      anchor == _laidAnchor && alignment == _laidAlignment)
    return;
  // Recorded before the early return below, so the empty result for no text or no font is
  // remembered too.
  _laidFont = f;
  _laidText = text;
  _laidSize = characterSize;
  _laidSpacing = lineSpacing;
  _laidAnchor = anchor;
  _laidAlignment = alignment;
  _quads.clear();
  _size = {0, 0};
  if (!f || text.empty()) return;

  // Lines in font pixels first, pen on each baseline, then moved so the anchor is the origin.
  const float k = characterSize / f->pixelHeight();
  const float step = f->lineHeight() * lineSpacing;
  std::vector<float> widths(1, 0);
  // The first pass only measures, because alignment and anchor need the widest line before a glyph
  // can be placed. The loop has no increment of its own: DecodeUtf8 moves the position on.
  for (size_t at = 0; at < text.size();) {
    const uint32_t cp = Font::DecodeUtf8(text, at);
    if (cp == '\n')
      widths.push_back(0);
    else
      widths.back() += f->Find(cp).advance;
  }
  const float boxWidth = *std::max_element(widths.begin(), widths.end());
  const float boxHeight = f->ascent() - f->descent() + step * float(widths.size() - 1);
  // The anchor is read as a grid of three columns, row by row from the upper left: value 5 is
  // column 2, row 1, so the origin lies at the full width and half the height.
  const int column = int(anchor) % 3, row = int(anchor) / 3;  // 0: left / upper
  const float originX = boxWidth * 0.5f * float(column);
  const float originY = boxHeight * 0.5f * float(2 - row);  // from the bottom of the box

  size_t line = 0;
  auto lineStart = [&](size_t l) {
    // In a box 100 wide, a line of 60 starts at 0, 20 or 40 for left, centre or right.
    const float slack = boxWidth - widths[l];
    return alignment == TextAlignment::Left ? 0.0f : alignment == TextAlignment::Center ? slack * 0.5f : slack;
  };
  float penX = lineStart(0);
  float baseline = boxHeight - f->ascent();  // first line, measured from the box bottom
  for (size_t at = 0; at < text.size();) {
    const uint32_t cp = Font::DecodeUtf8(text, at);
    if (cp == '\n') {
      ++line;
      penX = lineStart(line);
      baseline -= step;
      continue;
    }
    const Font::Glyph& g = f->Find(cp);
    // A glyph with an empty box, as a space usually has, adds no quad but still advances the pen.
    if (g.max.x > g.min.x && g.max.y > g.min.y) {
      const Vec2 pen(penX - originX, baseline - originY);
      _quads.push_back({(pen + g.min) * k, (pen + g.max) * k, g.uvMin, g.uvMax});
    }
    penX += g.advance;
  }
  _size = Vec2(boxWidth, boxHeight) * k;
}

void TextMesh::AppendGeometry(const RenderView&, const DrawItem& state, GeometrySink& sink) const {
  Layout();
  if (_quads.empty()) return;
  const glm::mat4 toWorld = transform().LocalToWorld();
  const uint32_t rgba = PackColor(Multiply(color, ResolvedColor()));
  auto world = [&](float x, float y) { return Vec3(toWorld * glm::vec4(x, y, 0, 1)); };
  sink.Begin(state);
  for (const Quad& q : _quads) {
    if (!sink.Reserve(4)) return;
    // Texture v runs down the image, so the lower corners take uvMax.y.
    const uint16_t a = sink.Vertex(world(q.min.x, q.min.y), rgba, {q.uvMin.x, q.uvMax.y});
    const uint16_t b = sink.Vertex(world(q.max.x, q.min.y), rgba, {q.uvMax.x, q.uvMax.y});
    const uint16_t c = sink.Vertex(world(q.max.x, q.max.y), rgba, {q.uvMax.x, q.uvMin.y});
    const uint16_t d = sink.Vertex(world(q.min.x, q.max.y), rgba, {q.uvMin.x, q.uvMin.y});
    sink.Quad(a, b, c, d);
  }
}
