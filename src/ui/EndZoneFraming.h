// EndZoneFraming: where the end screen's photograph of the territory lies in the frame drawn
// for it, on any window shape.
//
// The photograph is drawn at half the window's size (W x H pixels) and the largest centred
// square of that frame is kept: min(W, H) on a side, so a 1080 x 1920 window gives 540 x 540,
// a 1920 x 1080 window 540 x 540 and a 1000 x 1000 window 500 x 500.
#pragma once

#include <algorithm>

#include "platform/core/Math.h"

namespace EndZoneFraming {
struct Square {
  int side = 0;  // pixels
  int x = 0;     // left column in the frame, pixels from the left
  int y = 0;     // top row in the frame, pixels from the top
};

// The centred square of a frame of width x height pixels.
inline Square SquareOf(int width, int height) {
  Square s;
  s.side = std::max(0, std::min(width, height));
  s.x = (width - s.side) / 2;
  s.y = (height - s.side) / 2;
  return s;
}

// The orthographic size (half the view height, arena units) that shows a territory of
// `bound` (width, height in arena units) across `fill` of a `side`-pixel square inside a view
// `viewHeight` pixels high.
inline float OrthographicSizeFor(Vec2 bound, int side, int viewHeight, float fill = 0.85f) {
  const float extent = std::max({bound.x, bound.y, 0.01f}) / fill;  // arena units across the square
  return extent * 0.5f * float(viewHeight) / float(std::max(side, 1));
}
}  // namespace EndZoneFraming
