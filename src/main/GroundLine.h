// GroundLine: a LineRenderer whose ribbon lies flat on the arena plane (a trail painted on the
// ground) instead of facing the camera, at `drawDepth` whatever the z of its points. The match
// keeps a trail's points 0.8 behind the plane, where the ground would hide them; drawing them
// on the plane, after the territories, shows the trail over the ground and under the vehicles.
//
// A burning strip glows: `glow` of the colour goes to `glowColor`, in bands that run along
// the strip and flicker with game time (no randomness: a seeded match stays the same). The
// glow can cover the whole strip or fade out within `glowReach` of one end: the burn's front.
#pragma once

#include <vector>

#include "platform/render/LineRenderer.h"

class GroundLine : public LineRenderer {
public:
  static constexpr int kTrailDrawOrder = 3010;

  GroundLine() { drawOrder = kTrailDrawOrder; }

  float drawDepth = 0;                      // z of the ribbon, arena units
  enum class GlowFrom { Whole, Start, End };
  float glow = 0;                           // 0: plain; 1: all glow colour at the bright bands
  GlowFrom glowFrom = GlowFrom::Whole;
  float glowReach = 3;                      // arena units from that end, when not Whole
  Color glowColor{1.0f, 0.62f, 0.15f, 0.9f};
  float glowBandsPerUnit = 0.6f;            // flicker bands along the strip, per arena unit
  float glowSpeed = 14;                     // radians per second

  void AppendGeometry(const RenderView& view, const DrawItem& state, GeometrySink& sink) const override;

private:
  mutable std::vector<Vec2> _flat;    // reused per frame: points on the plane
  mutable std::vector<float> _length; // reused per frame: length from the first point
};
