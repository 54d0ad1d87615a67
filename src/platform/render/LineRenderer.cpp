#include "platform/render/LineRenderer.h"

#include <algorithm>

#include "platform/render/DrawList.h"
#include "platform/render/GeometrySink.h"
#include "platform/render/RenderView.h"
#include "platform/scene/Transform.h"

namespace {
// Points per batch piece: two vertices each, well inside a 16-bit batch.
constexpr size_t kPiecePoints = 16000;
constexpr float kMaxMiter = 4;  // joints never spread beyond four half widths

Color Tint(const Color& a, const Color& t) { return {a.r * t.r, a.g * t.g, a.b * t.b, a.a * t.a}; }
}  // namespace

void LineRenderer::SetPosition(int index, const Vec3& p) {
  if (index >= 0 && index < int(points.size())) points[size_t(index)] = p;
}

const Material& LineRenderer::defaultMaterial() const {
  static const Material lines(ShaderKind::VertexColor, Color::White());
  return lines;
}

Color LineRenderer::PointColor(size_t /*i*/, float along, float total, const Color& tint) const {
  const Color base = Lerp(startColor, endColor, total > 0 ? along / total : 0);
  if (bands.empty()) return Tint(base, tint);
  const float step = std::max(bandLength, 1e-3f);
  const Color& band = bands[size_t(std::max(0.0f, along) / step) % bands.size()];
  return Tint({band.r, band.g, band.b, band.a * base.a}, tint);
}

void LineRenderer::AppendGeometry(const RenderView& view, const DrawItem& state, GeometrySink& sink) const {
  const bool ground = facing == Facing::Ground;
  // Drop repeated points: they have no direction and would pinch the ribbon.
  _world.clear();
  const glm::mat4 toWorld = useWorldSpace ? glm::mat4(1) : transform().LocalToWorld();
  for (const Vec3& p : points) {
    Vec3 w = useWorldSpace ? p : Vec3(toWorld * glm::vec4(p, 1));
    if (ground) w.z = groundDepth;
    if (_world.empty() || glm::distance(w, _world.back()) > 1e-6f) _world.push_back(w);
  }
  const size_t n = _world.size();
  if (n < 2) return;
  {  // nothing to write for a strip wholly outside the view
    Vec3 lo = _world[0], hi = _world[0];
    for (const Vec3& p : _world) {
      lo = glm::min(lo, p);
      hi = glm::max(hi, p);
    }
    const float reach = std::max(startWidth, endWidth) * kMaxMiter * 0.5f;
    if (!view.Sees((lo + hi) * 0.5f, 0.5f * glm::length(hi - lo) + reach)) return;
  }

  _along.assign(n, 0);
  for (size_t i = 1; i < n; ++i) _along[i] = _along[i - 1] + glm::distance(_world[i], _world[i - 1]);
  const float total = _along.back();

  const Color tint = ResolvedColor();
  sink.Begin(state);
  // A side vector per segment: across the segment, in the plane facing the camera or in the
  // ground plane.
  const Vec3 across = ground ? Vec3(0, 0, -1) : view.forward;
  auto sideOf = [&](size_t seg, Vec3 fallback) {
    const Vec3 s = glm::cross(_world[seg + 1] - _world[seg], across);
    const float len = glm::length(s);
    return len > 1e-9f ? s / len : fallback;
  };

  Vec3 prevSide = sideOf(0, ground ? Vec3(1, 0, 0) : view.right);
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
        miter = std::min(kMaxMiter, 1.0f / std::max(0.25f, glm::dot(side, a)));
        prevSide = b;
      }
      const float t = total > 0 ? _along[i] / total : 0;
      const float halfWidth = 0.5f * (startWidth + (endWidth - startWidth) * t) * miter;
      const uint32_t rgba = PackColor(PointColor(i, _along[i], total, tint));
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
