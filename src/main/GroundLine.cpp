/*
 * Draws a line as a flat ribbon at one depth. The points are first flattened into _flat without
 * repeats, then _length takes the running distance along them, which drives taper, colour and
 * glow. Each kept point then becomes a left and a right vertex, and quads join neighbouring pairs.
 * Both arrays are scratch space refilled on every call, so nothing in them carries over between
 * frames.
 */
#include "main/GroundLine.h"

#include <algorithm>
#include <cmath>

#include "platform/render/DrawList.h"
#include "platform/render/GeometrySink.h"
#include "platform/render/RenderView.h"
#include "platform/scene/Time.h"
#include "platform/scene/Transform.h"

namespace {
constexpr size_t kPiecePoints = 16000;  // two vertices each: well inside one 16-bit batch
constexpr float kMaxMiter = 4;          // joints never spread beyond four half widths

Color Tint(const Color& a, const Color& t) { return {a.r * t.r, a.g * t.g, a.b * t.b, a.a * t.a}; }
// Unit normal to the left of the direction of travel: going along (1, 0) gives (0, 1). Points that
// coincide have no direction, so the caller's fallback stands in and nothing divides by zero.
Vec2 SideOf(Vec2 from, Vec2 to, Vec2 fallback) {
  const Vec2 d = to - from;
  const float len = glm::length(d);
  return len > 1e-6f ? Vec2(-d.y, d.x) / len : fallback;
}
}  // namespace

void GroundLine::AppendGeometry(const RenderView& view, const DrawItem& state, GeometrySink& sink) const {
  _flat.clear();
  const glm::mat4 toWorld = useWorldSpace ? glm::mat4(1) : transform().LocalToWorld();
  for (const Vec3& p : points) {
    const Vec2 w = useWorldSpace ? Vec2(p) : Vec2(toWorld * glm::vec4(p, 1));
    // Repeated points have no direction and would pinch the ribbon.
    if (_flat.empty() || glm::distance(w, _flat.back()) > 1e-5f) _flat.push_back(w);
  }
  const size_t n = _flat.size();
  if (n < 2) return;
  {  // Nothing to write for a strip wholly outside the view
    Vec2 lo = _flat[0], hi = _flat[0];
    for (const Vec2& p : _flat) {
      lo = glm::min(lo, p);
      hi = glm::max(hi, p);
    }
    // The box holds only the centre line, so the widest possible joint is added: widths 1 and 0.5
    // give 1 * 4 * 0.5 = 2 units.
    const float reach = std::max(startWidth, endWidth) * kMaxMiter * 0.5f;
    if (!view.Sees(Vec3((lo + hi) * 0.5f, drawDepth), 0.5f * glm::length(hi - lo) + reach)) return;
  }
  _length.assign(n, 0);
  for (size_t i = 1; i < n; ++i) _length[i] = _length[i - 1] + glm::distance(_flat[i], _flat[i - 1]);
  const float total = std::max(_length.back(), 1e-6f);

  const Color tint = ResolvedColor();
  const float phase = float(Time::time) * glowSpeed;
  auto colourAt = [&](size_t i, float t) {
    Color c = Tint(Lerp(startColor, endColor, t), tint);
    if (glow > 0) {
      float amount = glow;
      if (glowFrom != GlowFrom::Whole) {
        // Glow fades linearly from the chosen end: with glowReach 3, a point 1.5 units away keeps
        // half of it, and one 3 or more away none.
        const float fromEnd = glowFrom == GlowFrom::Start ? _length[i] : total - _length[i];
        amount *= std::clamp(1 - fromEnd / std::max(glowReach, 1e-3f), 0.0f, 1.0f);
      }
      // Subtracting the phase moves the bands from the first point towards the last when glowSpeed
      // is positive. At 0.6 bands per unit they repeat about every 1.67 units.
      const float band = 0.5f + 0.5f * std::sin(_length[i] * glowBandsPerUnit * 6.2831853f - phase);
      c = Lerp(c, glowColor, amount * (0.45f + 0.55f * band));
    }
    return PackColor(c);
  };

  sink.Begin(state);
  Vec2 prevSide = SideOf(_flat[0], _flat[1], {1, 0});
  size_t start = 0;
  while (start + 1 < n) {
    const size_t end = std::min(n, start + kPiecePoints);
    if (!sink.Reserve((end - start) * 2)) return;
    uint16_t prevLeft = 0, prevRight = 0;
    for (size_t i = start; i < end; ++i) {
      Vec2 side;
      float miter = 1;
      if (i == 0) {
        side = prevSide;
      } else if (i == n - 1) {
        side = SideOf(_flat[i - 1], _flat[i], prevSide);
      } else {
        const Vec2 a = SideOf(_flat[i - 1], _flat[i], prevSide), b = SideOf(_flat[i], _flat[i + 1], a);
        const Vec2 sum = a + b;
        const float len = glm::length(sum);
        side = len > 1e-6f ? sum / len : a;  // a full reversal keeps the incoming side
        // The dot is the cosine of half the turn, so a right angle gives 1 / 0.707, about 1.41
        // half widths, which keeps the ribbon's width constant through the bend. The floor of 0.25
        // also prevents a division by zero.
        miter = std::min(kMaxMiter, 1.0f / std::max(0.25f, glm::dot(side, a)));
        prevSide = b;
      }
      const float t = _length[i] / total;
      const float half = 0.5f * (startWidth + (endWidth - startWidth) * t) * miter;
      const uint32_t rgba = colourAt(i, t);
      const uint16_t left = sink.Vertex(Vec3(_flat[i] + side * half, drawDepth), rgba, {t, 0});
      const uint16_t right = sink.Vertex(Vec3(_flat[i] - side * half, drawDepth), rgba, {t, 1});
      if (i > start) sink.Quad(prevLeft, left, right, prevRight);
      prevLeft = left;
      prevRight = right;
    }
    // With 20000 points the pieces cover 0 to 15999 and 15999 to 19999. The shared point takes its
    // side from both neighbours in either piece, so the two edges coincide.
    start = end - 1;  // the next piece starts at this one's last point: the strip stays joined
    if (end == n) break;
  }
}
