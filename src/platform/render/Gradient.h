// Gradient: colour over a 0..1 parameter (a particle's age over its lifetime), from colour
// keys and alpha keys evaluated separately, as an effect designer authors them. Without keys
// it is opaque white.
#pragma once

#include <vector>

#include "platform/core/Math.h"

struct Gradient {
  struct ColorKey { float time; Color color; };  // alpha of color is not used
  struct AlphaKey { float time; float alpha; };

  std::vector<ColorKey> colorKeys;  // sorted by time
  std::vector<AlphaKey> alphaKeys;  // sorted by time

  static Gradient Constant(Color c) { return {{{0, c}}, {{0, c.a}}}; }
  Color Evaluate(float t) const;  // t clamped to the first and last key
};
