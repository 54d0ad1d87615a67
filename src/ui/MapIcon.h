// MapIcon: a map's picture drawn from its outline — the ground filled, a darker rim — for
// the map list and the unlock pop-up; the mini-map draws territories with the same fill.
#pragma once

#include <span>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/Image.h"

namespace MapIcon {
// The outline fitted into a `size` x `size` image with a margin, on a clear background.
Image Render(std::span<const Vec2> outline, int size, Color fill, Color rim);
// Fills `polygon` (arena units, even-odd) into `image`, which shows the square of half-width
// `extent` around the origin, arena y up.
void Fill(Image& image, std::span<const Vec2> polygon, float extent, Color color);
}  // namespace MapIcon
