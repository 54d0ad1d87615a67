/*
 * Colours a trail point by point, laying moving bands of glow over the base line's own colour.
 */
#include "looks/GroundLine.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/Time.h"

Color GroundLine::PointColor(size_t i, float along, float total, const Color& tint) const {
  Color c = LineRenderer::PointColor(i, along, total, tint);
  if (glow <= 0) return c;
  float amount = glow;
  if (glowFrom != GlowFrom::Whole) {
    const float fromEnd = glowFrom == GlowFrom::Start ? along : total - along;
    // Full glow at the chosen end falls linearly to none at glowReach: with a reach of 3, a point
    // 1.5 in gets half.
    amount *= std::clamp(1 - fromEnd / std::max(glowReach, 1e-3f), 0.0f, 1.0f);
  }
  const float phase = float(Time::time) * glowSpeed;
  const float band = 0.5f + 0.5f * std::sin(along * glowBandsPerUnit * 6.2831853f - phase);
  return Lerp(c, glowColor, amount * (0.45f + 0.55f * band));
}
