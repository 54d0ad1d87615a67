/*
 * Draws polygons into an image by scanning its rows. Render finds a scale that fits the outline,
 * then calls Fill twice: first with a slightly larger copy in the rim colour, then with the
 * outline itself on top.
 */
#include "ui/MapIcon.h"

#include <algorithm>
#include <cmath>

namespace MapIcon {

void Fill(Image& image, std::span<const Vec2> polygon, float extent, Color color) {
  const size_t n = polygon.size();
  if (n < 3 || image.empty() || extent <= 0) return;
  const float scale = float(image.width) / (2 * extent);
  std::vector<float> xs;
  for (int row = 0; row < image.height; ++row) {
    // Pixel centres, top row first: arena y falls as the row grows.
    const float y = extent - (float(row) + 0.5f) / scale;
    xs.clear();
    for (size_t i = 0, j = n - 1; i < n; j = i++) {
      const Vec2 a = polygon[j], b = polygon[i];
      // An edge counts when its ends lie on different sides of the row. Horizontal edges drop out,
      // so nothing divides by zero, and a closed polygon gives an even number of crossings to pair
      // up.
      if ((a.y > y) != (b.y > y)) xs.push_back(a.x + (y - a.y) * (b.x - a.x) / (b.y - a.y));
    }
    std::sort(xs.begin(), xs.end());
    for (size_t k = 0; k + 1 < xs.size(); k += 2) {
      // Takes the pixels whose centres lie inside: crossings at 2.3 and 5.2 pixels fill columns 2
      // to 4.
      const int from = std::max(0, int(std::ceil((xs[k] + extent) * scale - 0.5f)));
      const int to = std::min(image.width - 1, int(std::floor((xs[k + 1] + extent) * scale - 0.5f)));
      for (int col = from; col <= to; ++col) image.SetPixel(col, row, color);
    }
  }
}

Image Render(std::span<const Vec2> outline, int size, Color fill, Color rim) {
  Image image(size, size);
  float extent = 1;
  for (const Vec2& p : outline) extent = std::max({extent, std::abs(p.x), std::abs(p.y)});
  extent *= 1.08f;
  // The rim: the outline pushed out from its centre by a few pixels, drawn first.
  const float rimUnits = 2.5f * (2 * extent) / float(size);
  std::vector<Vec2> grown;
  grown.reserve(outline.size());
  const size_t n = outline.size();
  for (size_t i = 0; i < n; ++i) {
    // The direction from the previous point to the next, turned a quarter clockwise, points
    // outward on a counter-clockwise outline. If both neighbours coincide, the point stays where
    // it is.
    const Vec2 e = outline[(i + 1) % n] - outline[(i + n - 1) % n];
    const float len = std::sqrt(e.x * e.x + e.y * e.y);
    grown.push_back(len > 0 ? outline[i] + Vec2(e.y, -e.x) * (rimUnits / len) : outline[i]);
  }
  // Twice the signed area, negative for a clockwise outline. Doubling the point and subtracting
  // the grown one mirrors the offset: 5 grown to 4.5 becomes 5.5.
  double twiceArea = 0;
  for (size_t i = 0; i < n; ++i) twiceArea += double(outline[i].x) * outline[(i + 1) % n].y - double(outline[(i + 1) % n].x) * outline[i].y;
  if (twiceArea < 0)  // clockwise: out is the other side
    for (size_t i = 0; i < n; ++i) grown[i] = outline[i] * 2.0f - grown[i];
  Fill(image, grown, extent, rim);
  Fill(image, outline, extent, fill);
  return image;
}

}  // namespace MapIcon
