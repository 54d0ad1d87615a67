#include "platform/render/LineRenderer.h"

#include <algorithm>

#include "platform/render/DrawList.h"
#include "platform/render/GeometrySink.h"
#include "platform/render/RenderView.h"
#include "platform/scene/Transform.h"

namespace {
// Points per batch piece: two vertices each, well inside a 16-bit batch.
constexpr size_t kPiecePoints = 16000;

Color Tint(const Color& a, const Color& t) { return {a.r * t.r, a.g * t.g, a.b * t.b, a.a * t.a}; }
}  // namespace

void LineRenderer::SetPosition(int index, const Vec3& p) {
  if (index >= 0 && index < int(points.size())) points[size_t(index)] = p;
}

const Material& LineRenderer::defaultMaterial() const {
  static const Material lines(ShaderKind::VertexColor, Color::White());
  return lines;
}

void LineRenderer::AppendGeometry(const RenderView& view, const DrawItem& state, GeometrySink& sink) const {
  // Drop repeated points: they have no direction and would pinch the ribbon.
  _world.clear();
  const glm::mat4 toWorld = useWorldSpace ? glm::mat4(1) : transform().LocalToWorld();
  for (const Vec3& p : points) {
    const Vec3 w = useWorldSpace ? p : Vec3(toWorld * glm::vec4(p, 1));
    if (_world.empty() || glm::distance(w, _world.back()) > 1e-6f) _world.push_back(w);
  }
  const size_t n = _world.size();
  if (n < 2) return;

  _along.assign(n, 0);
  for (size_t i = 1; i < n; ++i) _along[i] = _along[i - 1] + glm::distance(_world[i], _world[i - 1]);
  const float total = _along.back();
  for (float& a : _along) a = total > 0 ? a / total : 0;

  const Color tint = ResolvedColor();
  sink.Begin(state);
  // A side vector per segment: across the segment in the plane facing the camera.
  auto sideOf = [&](size_t seg, Vec3 fallback) {
    const Vec3 s = glm::cross(_world[seg + 1] - _world[seg], view.forward);
    const float len = glm::length(s);
    return len > 1e-9f ? s / len : fallback;
  };

  Vec3 prevSide = sideOf(0, view.right);
  size_t start = 0;
  while (start + 1 < n) {
    const size_t end = std::min(n, start + kPiecePoints);  // this piece: points [start, end)
    const size_t count = end - start;
    if (!sink.Reserve(count * 2)) return;
    uint16_t prevLeft = 0, prevRight = 0;
    for (size_t i = start; i < end; ++i) {
      Vec3 side;
      float miter = 1;
      if (i == 0) {
        side = prevSide;
      } else if (i == n - 1) {
        side = sideOf(i - 1, prevSide);
      } else {
        const Vec3 a = sideOf(i - 1, prevSide), b = sideOf(i, a);
        const Vec3 sum = a + b;
        const float len = glm::length(sum);
        side = len > 1e-6f ? sum / len : a;  // a full reversal keeps the incoming side
        miter = std::min(4.0f, 1.0f / std::max(0.25f, glm::dot(side, a)));
        prevSide = b;
      }
      const float t = _along[i];
      const float halfWidth = 0.5f * (startWidth + (endWidth - startWidth) * t) * miter;
      const uint32_t rgba = PackColor(Tint(Lerp(startColor, endColor, t), tint));
      const uint16_t left = sink.Vertex(_world[i] + side * halfWidth, rgba, {t, 0});
      const uint16_t right = sink.Vertex(_world[i] - side * halfWidth, rgba, {t, 1});
      if (i > start) sink.Quad(prevLeft, left, right, prevRight);
      prevLeft = left;
      prevRight = right;
    }
    // The next piece starts again at this piece's last point, so the strip stays joined.
    start = end - 1;
    if (end == n) break;
  }
}
