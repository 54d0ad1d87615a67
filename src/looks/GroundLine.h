// GroundLine: a trail painted on the ground: a LineRenderer lying flat on the arena plane
// (groundDepth, 0 by default) whatever the z of its points. The match keeps a trail's points
// 0.8 behind the plane, where the ground would hide them; drawing them on the plane, after
// the territories, shows the trail over the ground and under the vehicles.
//
// A burning strip glows: `glow` of the colour goes to `glowColor`, in bands that run along
// the strip and flicker with game time (no randomness: a seeded match stays the same). The
// glow can cover the whole strip or fade out within `glowReach` of one end: the burn's front.
#pragma once

#include "platform/render/LineRenderer.h"

class GroundLine : public LineRenderer {
public:
  static constexpr int kTrailDrawOrder = 3010;

  GroundLine() {
    drawOrder = kTrailDrawOrder;
    facing = Facing::Ground;
  }

  enum class GlowFrom { Whole, Start, End };
  float glow = 0;                           // 0: plain; 1: all glow colour at the bright bands
  GlowFrom glowFrom = GlowFrom::Whole;
  float glowReach = 3;                      // arena units from that end, when not Whole
  Color glowColor{1.0f, 0.62f, 0.15f, 0.9f};
  float glowBandsPerUnit = 0.6f;            // flicker bands along the strip, per arena unit
  float glowSpeed = 14;                     // radians per second

protected:
  Color PointColor(size_t i, float along, float total, const Color& tint) const override;
};
