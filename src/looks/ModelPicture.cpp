/*
 * Draws a model into a square image in software. The vertices are turned by the yaw, put into the
 * tilted view and scaled to pixels; each shade is lit once; then the triangles are filled against
 * a depth buffer that keeps the nearest surface. The scale is worked out before any vertex is
 * projected, and the buffer is reset for every picture while its memory is reused.
 */
#include "looks/ModelPicture.h"

#include <algorithm>
#include <cmath>

#include "looks/ModelRenderer.h"
#include "looks/ViewTilt.h"

namespace {
constexpr float kMargin = 0.08f;  // of the picture's side, on every edge
constexpr float kAmbient = 0.55f;  // as the model renderer's

struct Projected {
  float x, y, depth;  // pixels from the left and the top; larger depth is nearer
};
}  // namespace

void ModelPicture::Draw(const Model& m, float yawDegrees, Color paint, int size, Image& out) {
  if (out.width != size || out.height != size) out = Image(size, size);
  std::fill(out.pixels.begin(), out.pixels.end(), uint8_t(0));
  if (m.vertices.empty() || size <= 0) return;

  const float t = glm::radians(std::abs(Looks::kViewTilt)), yaw = glm::radians(yawDegrees);
  const float cy = std::cos(yaw), sy = std::sin(yaw), ct = std::cos(t), st = std::sin(t);
  const auto turn = [&](Vec3 p) { return Vec3(p.x * cy - p.y * sy, p.x * sy + p.y * cy, p.z); };
  // The view: right is +x, up the picture is +y leaning towards -z, towards the viewer -y and -z.
  const auto view = [&](Vec3 p) { return Vec3(p.x, p.y * ct - p.z * st, -p.y * st - p.z * ct); };

  // Fit the turned model's bounds (all eight corners, any yaw) into the square.
  Vec3 lo(1e9f), hi(-1e9f);
  // Taking the largest x or y extent for both axes, without the yaw, keeps the scale and the
  // centre the same while a preview turns.
  const float reach = std::max({std::abs(m.boundsMin.x), std::abs(m.boundsMax.x), std::abs(m.boundsMin.y), std::abs(m.boundsMax.y)});
  for (float x : {-reach, reach})
    for (float y : {-reach, reach})
      for (float z : {m.boundsMin.z, m.boundsMax.z}) {
        const Vec3 v = view({x, y, z});
        lo = glm::min(lo, v);
        hi = glm::max(hi, v);
      }
  const float span = std::max(hi.x - lo.x, hi.y - lo.y);
  // With a side of 100 the margins leave 84 pixels for the wider of the two spans; the floor
  // avoids dividing by zero for a model of no size.
  const float scale = float(size) * (1 - 2 * kMargin) / std::max(span, 1e-6f);
  const Vec2 mid((lo.x + hi.x) * 0.5f, (lo.y + hi.y) * 0.5f);

  std::vector<Projected> p(m.vertices.size());
  for (size_t i = 0; i < m.vertices.size(); ++i) {
    const Vec3 v = view(turn(m.vertices[i].position));
    // Image rows count downwards, so y is subtracted.
    p[i] = {float(size) * 0.5f + (v.x - mid.x) * scale, float(size) * 0.5f - (v.y - mid.y) * scale, v.z};
  }
  std::vector<Color> lit(m.shades.size());
  const Vec3 toLight = ModelRenderer::ToLight();
  for (size_t i = 0; i < m.shades.size(); ++i) {
    const ModelShade& s = m.shades[i];
    Color base = m.colors[s.color];
    if (m.paint[s.color]) base = {base.r * paint.r, base.g * paint.g, base.b * paint.b, 1};
    // The normal turns with the model while the light stays put, so the shading changes with the
    // yaw.
    const float light = kAmbient + (1 - kAmbient) * std::max(0.0f, glm::dot(turn(m.normals[s.normal]), toLight));
    lit[i] = {base.r * light, base.g * light, base.b * light, 1};
  }

  // Starts far behind the model, so the first surface to reach a pixel takes it.
  _depth.assign(size_t(size) * size_t(size), -1e9f);
  for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
    const Projected& a = p[m.indices[i]];
    const Projected& b = p[m.indices[i + 1]];
    const Projected& c = p[m.indices[i + 2]];
    const float area = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
    if (std::abs(area) < 1e-9f) continue;
    const Color& colour = lit[m.vertices[m.indices[i]].shade];
    const int x0 = std::max(0, int(std::floor(std::min({a.x, b.x, c.x}))));
    const int x1 = std::min(size - 1, int(std::ceil(std::max({a.x, b.x, c.x}))));
    const int y0 = std::max(0, int(std::floor(std::min({a.y, b.y, c.y}))));
    const int y1 = std::min(size - 1, int(std::ceil(std::max({a.y, b.y, c.y}))));
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) {
        const float px = float(x) + 0.5f, py = float(y) + 0.5f;
        // Dividing by the signed area makes the weights positive inside for either winding, which
        // ModelBuilder::Face leaves as it was given.
        const float w0 = ((b.x - px) * (c.y - py) - (b.y - py) * (c.x - px)) / area;
        const float w1 = ((c.x - px) * (a.y - py) - (c.y - py) * (a.x - px)) / area;
        const float w2 = 1 - w0 - w1;
        if (w0 < 0 || w1 < 0 || w2 < 0) continue;
        const float depth = w0 * a.depth + w1 * b.depth + w2 * c.depth;
        float& d = _depth[size_t(y) * size_t(size) + size_t(x)];
        // On a tie the triangle drawn first keeps the pixel.
        if (depth <= d) continue;
        d = depth;
        out.SetPixel(x, y, colour);
      }
  }
}
