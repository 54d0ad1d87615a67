#include "looks/Sprites.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>

#include "platform/render/Texture.h"

namespace {
constexpr int kSize = 64;  // pixels per side

// Anti-aliased coverage of a shape from its signed distance (pixels, negative inside).
float Cover(float distance) { return std::clamp(0.5f - distance, 0.0f, 1.0f); }

Color Over(const Color& under, const Color& over, float coverage) {
  const float a = over.a * coverage;
  const float outA = a + under.a * (1 - a);
  if (outA <= 0) return Color::Clear();
  auto mix = [&](float o, float u) { return (o * a + u * under.a * (1 - a)) / outA; };
  return {mix(over.r, under.r), mix(over.g, under.g), mix(over.b, under.b), outA};
}

// Paints an image pixel by pixel: layers are signed-distance shapes over (x, y) in pixels from
// the top left, each with its colour.
class Painter {
public:
  using Shape = std::function<float(float x, float y)>;
  void Layer(Shape shape, Color color) { _layers.push_back({std::move(shape), color}); }
  std::shared_ptr<Texture> Paint() const {
    Image image(kSize, kSize, Color::Clear());
    for (int y = 0; y < kSize; ++y)
      for (int x = 0; x < kSize; ++x) {
        Color c = Color::Clear();
        for (const auto& [shape, color] : _layers) c = Over(c, color, Cover(shape(x + 0.5f, y + 0.5f)));
        image.SetPixel(x, y, c);
      }
    return std::make_shared<Texture>(std::move(image));
  }

private:
  std::vector<std::pair<Shape, Color>> _layers;
};

Painter::Shape Circle(float cx, float cy, float r) {
  return [=](float x, float y) { return std::hypot(x - cx, y - cy) - r; };
}
Painter::Shape Ellipse(float cx, float cy, float rx, float ry) {
  return [=](float x, float y) {
    const float k = std::hypot((x - cx) / rx, (y - cy) / ry);
    return (k - 1) * std::min(rx, ry);
  };
}
// A band along the segment a..b, `halfWidth` either side, with round ends.
Painter::Shape Segment(Vec2 a, Vec2 b, float halfWidth) {
  return [=](float x, float y) {
    const Vec2 p(x, y), ab = b - a;
    const float t = std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
    return glm::length(p - (a + ab * t)) - halfWidth;
  };
}
// The part of a ring from `from` to `to` radians (0 along +x, growing downwards on the image).
Painter::Shape Arc(float cx, float cy, float r, float halfWidth, float from, float to) {
  return [=](float x, float y) {
    float a = std::atan2(y - cy, x - cx);
    if (a < from) a += 6.2831853f;
    if (a >= from && a <= to) return std::abs(std::hypot(x - cx, y - cy) - r) - halfWidth;
    const Vec2 e0(cx + r * std::cos(from), cy + r * std::sin(from)), e1(cx + r * std::cos(to), cy + r * std::sin(to));
    return std::min(glm::length(Vec2(x, y) - e0), glm::length(Vec2(x, y) - e1)) - halfWidth;
  };
}
Painter::Shape Box(float x0, float y0, float x1, float y1, float round) {
  return [=](float x, float y) {
    const float cx = (x0 + x1) / 2, cy = (y0 + y1) / 2, hx = (x1 - x0) / 2 - round, hy = (y1 - y0) / 2 - round;
    const float dx = std::max(std::abs(x - cx) - hx, 0.0f), dy = std::max(std::abs(y - cy) - hy, 0.0f);
    return std::hypot(dx, dy) - round;
  };
}

std::shared_ptr<Texture> PaintMedal() {
  Painter p;
  p.Layer(Segment({18, 0}, {28, 30}, 6), {0.62f, 0.62f, 0.62f, 1});  // ribbon
  p.Layer(Segment({46, 0}, {36, 30}, 6), {0.55f, 0.55f, 0.55f, 1});
  p.Layer(Circle(32, 40, 22), {0.72f, 0.72f, 0.72f, 1});              // rim
  p.Layer(Circle(32, 40, 18), {0.98f, 0.98f, 0.98f, 1});              // face
  p.Layer(Circle(26, 34, 7), {1, 1, 1, 0.5f});                        // highlight
  return p.Paint();
}

std::shared_ptr<Texture> PaintEmoji(EmojiKind kind) {
  const Color yellow{1.0f, 0.84f, 0.25f, 1}, rim{0.90f, 0.58f, 0.10f, 1}, ink{0.30f, 0.18f, 0.10f, 1};
  Painter p;
  p.Layer(Circle(32, 32, 30), rim);
  p.Layer(Circle(32, 32, 27), kind == EmojiKind::Angry ? Color{1.0f, 0.50f, 0.30f, 1} : yellow);
  switch (kind) {
    case EmojiKind::Laugh:
      p.Layer(Arc(22, 27, 5, 1.8f, 3.4f, 6.0f), ink);  // eyes shut with laughter
      p.Layer(Arc(42, 27, 5, 1.8f, 3.4f, 6.0f), ink);
      p.Layer([](float x, float y) { return std::max(std::hypot(x - 32, y - 36) - 16, 36 - y); }, ink);  // open mouth
      p.Layer([](float x, float y) { return std::max(std::hypot(x - 32, y - 52) - 8, y - 52.0f); }, {0.95f, 0.40f, 0.45f, 1});
      p.Layer(Ellipse(12, 38, 5, 3), {1, 0.6f, 0.5f, 0.6f});
      p.Layer(Ellipse(52, 38, 5, 3), {1, 0.6f, 0.5f, 0.6f});
      break;
    case EmojiKind::Angry:
      p.Layer(Segment({14, 18}, {27, 25}, 2.4f), ink);  // brows down to the nose
      p.Layer(Segment({50, 18}, {37, 25}, 2.4f), ink);
      p.Layer(Circle(22, 30, 4), ink);
      p.Layer(Circle(42, 30, 4), ink);
      p.Layer(Arc(32, 54, 11, 2.4f, 3.8f, 5.6f), ink);  // frown
      break;
    case EmojiKind::Star: {  // star-struck: a star for each eye and a wide grin
      const Color red{0.92f, 0.25f, 0.30f, 1};
      for (float cx : {21.0f, 43.0f})
        p.Layer([cx](float x, float y) {
          const float a = std::atan2(y - 27, x - cx), r = std::hypot(x - cx, y - 27);
          const float spike = 5.5f + 3.5f * std::cos(5 * (a + 1.5707963f));  // five points, one upwards
          return r - spike;
        }, red);
      p.Layer([](float x, float y) { return std::max(std::hypot(x - 32, y - 38) - 15, 38 - y); }, ink);
      p.Layer([](float x, float y) { return std::max(std::hypot(x - 32, y - 38) - 11, y - 44.0f); }, Color::White());
      break;
    }
    default:  // Cool: dark glasses and a grin
      p.Layer(Box(10, 21, 30, 33, 4), ink);
      p.Layer(Box(34, 21, 54, 33, 4), ink);
      p.Layer(Segment({28, 24}, {36, 24}, 1.6f), ink);
      p.Layer(Segment({14, 24}, {19, 24}, 1.2f), {1, 1, 1, 0.5f});
      p.Layer(Arc(32, 36, 12, 2.2f, 0.5f, 2.6f), ink);
      break;
  }
  return p.Paint();
}

std::shared_ptr<Texture> PaintPuff() {
  Image image(kSize, kSize, Color::Clear());
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      const float d = std::hypot(x + 0.5f - 32, y + 0.5f - 32) / 32;
      const float a = std::clamp(1 - d, 0.0f, 1.0f);
      image.SetPixel(x, y, {1, 1, 1, a * a * (3 - 2 * a)});
    }
  return std::make_shared<Texture>(std::move(image));
}

std::shared_ptr<Texture> PaintChip() {
  Painter p;
  p.Layer(Box(8, 8, 56, 56, 6), Color::White());
  return p.Paint();
}

std::shared_ptr<Texture> PaintSpark() {
  Image image(kSize, kSize, Color::Clear());
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      const float dx = std::abs(x + 0.5f - 32) / 32, dy = std::abs(y + 0.5f - 32) / 32;
      const float star = std::clamp(1 - (std::sqrt(dx) + std::sqrt(dy)), 0.0f, 1.0f);
      const float core = std::clamp(1 - std::hypot(dx, dy) * 3, 0.0f, 1.0f);
      image.SetPixel(x, y, {1, 1, 1, std::min(1.0f, star * 1.6f + core)});
    }
  return std::make_shared<Texture>(std::move(image));
}

template <class Make>
std::shared_ptr<Texture> Shared(std::shared_ptr<Texture>& slot, Make make) {
  if (!slot) slot = make();
  return slot;
}
}  // namespace

namespace Sprites {
std::shared_ptr<Texture> Medal() {
  static std::shared_ptr<Texture> made;
  return Shared(made, PaintMedal);
}

std::shared_ptr<Texture> Emoji(EmojiKind kind) {
  static std::shared_ptr<Texture> made[size_t(EmojiKind::Count)];
  const size_t i = std::min(size_t(kind), size_t(EmojiKind::Count) - 1);
  return Shared(made[i], [kind] { return PaintEmoji(kind); });
}

std::shared_ptr<Texture> Puff() {
  static std::shared_ptr<Texture> made;
  return Shared(made, PaintPuff);
}

std::shared_ptr<Texture> Chip() {
  static std::shared_ptr<Texture> made;
  return Shared(made, PaintChip);
}

std::shared_ptr<Texture> Spark() {
  static std::shared_ptr<Texture> made;
  return Shared(made, PaintSpark);
}
}  // namespace Sprites
