#include "platform/ui/UIImage.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/ui/RectTransform.h"
#include "platform/ui/UIGeometry.h"

namespace {
constexpr float kTwoPi = 6.28318531f;

// The texture coordinate of a local point (texture rows run top down).
struct UvMap {
  UIRect rect, uv;
  Vec2 operator()(Vec2 p) const {
    const Vec2 f = (p - rect.min) / glm::max(rect.size(), Vec2(1e-6f));
    const Vec2 t = uv.At(f);
    return {t.x, 1 - t.y};
  }
};

// Where a ray from the centre at `angle` (radians) leaves the rectangle.
Vec2 EdgePoint(const UIRect& r, float angle) {
  const Vec2 half = r.size() * 0.5f, d(std::cos(angle), std::sin(angle));
  const float tx = std::abs(d.x) > 1e-9f ? half.x / std::abs(d.x) : 1e30f;
  const float ty = std::abs(d.y) > 1e-9f ? half.y / std::abs(d.y) : 1e30f;
  return r.center() + d * std::min(tx, ty);
}
}  // namespace

void UIImage::Populate(UIGeometry& out, const RectTransform& rt) const {
  const UIRect& r = rt.rect();
  const float amount = std::clamp(fillAmount, 0.0f, 1.0f);
  if (amount <= 0 || r.width() <= 0 || r.height() <= 0) return;
  out.SetTexture(texture.get());
  const Color c = drawColor();
  const UvMap uv{r, uvRect};

  if (fillMethod != FillMethod::Radial360 || amount >= 1) {
    UIRect part = r;
    if (amount < 1 && fillMethod == FillMethod::Horizontal) {
      if (fillOrigin == 1)
        part.min.x = r.max.x - r.width() * amount;
      else
        part.max.x = r.min.x + r.width() * amount;
    } else if (amount < 1 && fillMethod == FillMethod::Vertical) {
      if (fillOrigin == 1)
        part.min.y = r.max.y - r.height() * amount;
      else
        part.max.y = r.min.y + r.height() * amount;
    }
    out.Quad(part, uv(part.min), uv(part.max), c);
    return;
  }

  // Radial: a fan from the centre through the rectangle's edge from the start angle, over
  // every corner the sweep passes, to the end angle.
  const float startAngles[] = {-kTwoPi / 4, 0, kTwoPi / 4, kTwoPi / 2};  // bottom, right, top, left
  const float start = startAngles[std::clamp(fillOrigin, 0, 3)];
  const float dir = fillClockwise ? -1.0f : 1.0f;  // clockwise turns towards smaller angles
  const float sweep = kTwoPi * amount;
  struct Stop {
    float along;  // radians from the start, in the sweep's direction
    Vec2 p;
  };
  Stop rim[6];  // the start, at most four corners, the end
  int n = 0;
  rim[n++] = {0, EdgePoint(r, start)};
  for (const Vec2 corner : {r.min, Vec2(r.max.x, r.min.y), r.max, Vec2(r.min.x, r.max.y)}) {
    const Vec2 d = corner - r.center();
    float along = dir * (std::atan2(d.y, d.x) - start);
    along = std::fmod(std::fmod(along, kTwoPi) + kTwoPi, kTwoPi);
    if (along > 0 && along < sweep) rim[n++] = {along, corner};
  }
  for (int i = 2; i < n; ++i)  // the corners in sweep order
    for (int j = i; j > 1 && rim[j].along < rim[j - 1].along; --j) std::swap(rim[j], rim[j - 1]);
  rim[n++] = {sweep, EdgePoint(r, start + dir * sweep)};

  const Vec2 centre = r.center();
  for (int i = 0; i + 1 < n; ++i) {
    const UIVertex tri[3] = {{centre, uv(centre), c}, {rim[i].p, uv(rim[i].p), c}, {rim[i + 1].p, uv(rim[i + 1].p), c}};
    out.Polygon(tri, 3);
  }
}
