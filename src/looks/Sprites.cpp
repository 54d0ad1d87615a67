/*
 * Paints small textures in code: a medal, emoji faces, particle shapes and tiling territory
 * patterns. Most pictures are stacks of signed-distance shapes that Painter blends bottom to top,
 * with Cover turning distance into a soft edge; the puff and spark compute their alpha directly.
 * The fixed pictures are made on first request and kept in function statics through Shared, and
 * the atlas is assembled from those same cached faces. Patterns depend on the caller's colours, so
 * Pattern builds a new texture on each call and leaves keeping it to the caller.
 */
#include "looks/Sprites.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <span>
#include <string>

#include "platform/render/Texture.h"

namespace {
// The shapes below are written in pixels of a 64 by 64 image, so changing this crops or pads the
// drawings instead of scaling them.
constexpr int kSize = 64;  // pixels per side

// Anti-aliased coverage of a shape from its signed distance (pixels, negative inside).
float Cover(float distance) { return std::clamp(0.5f - distance, 0.0f, 1.0f); }

// Blends straight (not premultiplied) colours. Each colour is weighted by its share of the
// resulting alpha, then divided by that alpha, so a soft edge over clear keeps its own hue instead
// of darkening. White at alpha 0.5 over opaque black gives 0.5 grey at alpha 1.
Color Over(const Color& under, const Color& over, float coverage) {
  const float a = over.a * coverage;
  const float outA = a + under.a * (1 - a);
  // Nothing visible on either side: returning here avoids dividing by zero in mix.
  if (outA <= 0) return Color::Clear();
  auto mix = [&](float o, float u) { return (o * a + u * under.a * (1 - a)) / outA; };
  return {mix(over.r, under.r), mix(over.g, under.g), mix(over.b, under.b), outA};
}

// Paints an image pixel by pixel: layers are signed-distance shapes over (x, y) in pixels from
// the top left, each with its colour.
class Painter {
public:
  using Shape = std::function<float(float x, float y)>;
  // Call order is stacking order: a later layer covers the earlier ones.
  void Layer(Shape shape, Color color) { _layers.push_back({std::move(shape), color}); }
  std::shared_ptr<Texture> Paint() const {
    Image image(kSize, kSize, Color::Clear());
    for (int y = 0; y < kSize; ++y)
      for (int x = 0; x < kSize; ++x) {
        Color c = Color::Clear();
        // Shapes are sampled at the pixel's centre, hence the half. An edge passing exactly
        // through that centre gives distance 0 and coverage 0.5.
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
    // k is 1 on the outline. Scaling by the shorter radius gives only an approximate distance: one
    // pixel past the long end of a 5 by 3 ellipse, k is 1.2 and the result 0.6 instead of 1, so
    // the long ends are a little softer.
    const float k = std::hypot((x - cx) / rx, (y - cy) / ry);
    return (k - 1) * std::min(rx, ry);
  };
}
// A band along the segment a..b, `halfWidth` either side, with round ends.
Painter::Shape Segment(Vec2 a, Vec2 b, float halfWidth) {
  return [=](float x, float y) {
    const Vec2 p(x, y), ab = b - a;
    // Projects the pixel on the segment and clamps to its ends, which makes the round caps. The
    // two ends must differ, or this divides zero by zero.
    const float t = std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
    return glm::length(p - (a + ab * t)) - halfWidth;
  };
}
// The part of a ring from `from` to `to` radians (0 along +x, growing downwards on the image).
Painter::Shape Arc(float cx, float cy, float r, float halfWidth, float from, float to) {
  return [=](float x, float y) {
    float a = std::atan2(y - cy, x - cx);
    // atan2 returns -pi to pi, while arcs over the top are given as 3.4 to 6.0. Straight up is
    // -1.57, which a full turn lifts to 4.71, inside that range.
    if (a < from) a += 6.2831853f;
    if (a >= from && a <= to) return std::abs(std::hypot(x - cx, y - cy) - r) - halfWidth;
    // Beyond the arc's angles the nearest part is one of its two end points, so the ends come out
    // round.
    const Vec2 e0(cx + r * std::cos(from), cy + r * std::sin(from)), e1(cx + r * std::cos(to), cy + r * std::sin(to));
    return std::min(glm::length(Vec2(x, y) - e0), glm::length(Vec2(x, y) - e1)) - halfWidth;
  };
}
Painter::Shape Box(float x0, float y0, float x1, float y1, float round) {
  return [=](float x, float y) {
    // The half sizes are shrunk by the corner radius, which the last line adds back around the
    // outside. Everywhere in the shrunken core the result is exactly -round, so a radius of at
    // least 0.5 is needed for a fully opaque middle.
    const float cx = (x0 + x1) / 2, cy = (y0 + y1) / 2, hx = (x1 - x0) / 2 - round, hy = (y1 - y0) / 2 - round;
    const float dx = std::max(std::abs(x - cx) - hx, 0.0f), dy = std::max(std::abs(y - cy) - hy, 0.0f);
    return std::hypot(dx, dy) - round;
  };
}

std::shared_ptr<Texture> PaintMedal() {
  Painter p;
  // The ribbons go first so that the disc covers their lower ends.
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
  // Radius 30 under radius 27 leaves a three-pixel rim around the face. The features that follow
  // rely on being layered after both.
  p.Layer(Circle(32, 32, 30), rim);
  p.Layer(Circle(32, 32, 27), kind == EmojiKind::Angry ? Color{1.0f, 0.50f, 0.30f, 1} : yellow);
  switch (kind) {
    case EmojiKind::Laugh:
      p.Layer(Arc(22, 27, 5, 1.8f, 3.4f, 6.0f), ink);  // eyes shut with laughter
      p.Layer(Arc(42, 27, 5, 1.8f, 3.4f, 6.0f), ink);
      // max() intersects two shapes: here a circle and the half plane below y 36, leaving the
      // lower half disc.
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
      // y grows downwards, so angles around 4.71 are the top of the ring: this arc peaks at y 43
      // and droops at both sides. Smiles use angles around 1.57 instead.
      p.Layer(Arc(32, 54, 11, 2.4f, 3.8f, 5.6f), ink);  // frown
      break;
    case EmojiKind::Star: {  // star-struck: a star for each eye and a wide grin
      const Color red{0.92f, 0.25f, 0.30f, 1};
      for (float cx : {21.0f, 43.0f})
        p.Layer([cx](float x, float y) {
          const float a = std::atan2(y - 27, x - cx), r = std::hypot(x - cx, y - 27);
          // The radius swings between 2 and 9 pixels five times a turn; the quarter-turn offset
          // puts a maximum straight up.
          const float spike = 5.5f + 3.5f * std::cos(5 * (a + 1.5707963f));  // five points, one upwards
          return r - spike;
        }, red);
      p.Layer([](float x, float y) { return std::max(std::hypot(x - 32, y - 38) - 15, 38 - y); }, ink);
      p.Layer([](float x, float y) { return std::max(std::hypot(x - 32, y - 38) - 11, y - 44.0f); }, Color::White());
      break;
    }
    case EmojiKind::Love:  // hearts for eyes
      for (float cx : {21.0f, 43.0f})
        p.Layer([cx](float x, float y) {
          const float u = (x - cx) / 7, v = (y - 28) / 7 + 0.25f;  // the heart curve, cusp up
          const float f = std::pow(u * u + v * v - 1, 3.0f) - u * u * v * v * v;
          return f * 6;
        }, {0.92f, 0.18f, 0.30f, 1});
      p.Layer(Arc(32, 38, 12, 2.4f, 0.4f, 2.7f), ink);
      break;
    case EmojiKind::Wink:
      p.Layer(Circle(22, 28, 4), ink);
      p.Layer(Segment({37, 28}, {48, 28}, 2.0f), ink);
      p.Layer(Arc(32, 36, 12, 2.4f, 0.5f, 2.6f), ink);
      p.Layer(Ellipse(40, 49, 5, 6), {0.95f, 0.40f, 0.45f, 1});  // tongue
      break;
    case EmojiKind::Shock:
      p.Layer(Circle(22, 26, 6), Color::White());
      p.Layer(Circle(42, 26, 6), Color::White());
      p.Layer(Circle(22, 26, 3), ink);
      p.Layer(Circle(42, 26, 3), ink);
      p.Layer(Ellipse(32, 46, 7, 9), ink);
      break;
    case EmojiKind::Cry:
      p.Layer(Arc(22, 30, 5, 1.8f, 0.3f, 2.8f), ink);  // eyes shut downwards
      p.Layer(Arc(42, 30, 5, 1.8f, 0.3f, 2.8f), ink);
      p.Layer(Ellipse(17, 44, 3.5f, 8), {0.35f, 0.65f, 1.0f, 1});  // tears
      p.Layer(Ellipse(47, 44, 3.5f, 8), {0.35f, 0.65f, 1.0f, 1});
      p.Layer(Arc(32, 54, 9, 2.2f, 3.8f, 5.6f), ink);
      break;
    case EmojiKind::Sleepy:
      p.Layer(Segment({16, 30}, {27, 30}, 1.8f), ink);
      p.Layer(Segment({37, 30}, {48, 30}, 1.8f), ink);
      p.Layer(Circle(32, 46, 4), ink);
      p.Layer(Segment({44, 8}, {54, 8}, 1.6f), {0.35f, 0.55f, 0.95f, 1});  // a "z"
      p.Layer(Segment({54, 8}, {44, 17}, 1.6f), {0.35f, 0.55f, 0.95f, 1});
      p.Layer(Segment({44, 17}, {54, 17}, 1.6f), {0.35f, 0.55f, 0.95f, 1});
      break;
    case EmojiKind::Skull:
      // Same radius as the face, so the yellow disappears but the orange rim stays.
      p.Layer(Circle(32, 32, 27), {0.92f, 0.92f, 0.90f, 1});  // bone over the yellow
      p.Layer(Ellipse(22, 28, 6, 7), ink);
      p.Layer(Ellipse(42, 28, 6, 7), ink);
      // The nose: a triangle with its tip at y 36, widening by half a pixel a row to a half width
      // of 4 at y 44.
      p.Layer([](float x, float y) { return std::max(std::abs(x - 32) - (y - 36) * 0.5f, std::abs(y - 40) - 4); }, ink);
      for (float x : {24.0f, 30.0f, 36.0f, 42.0f}) p.Layer(Box(x - 2, 48, x + 2, 54, 1), ink);
      break;
    case EmojiKind::Devil:
      p.Layer(Circle(32, 32, 27), {0.62f, 0.30f, 0.85f, 1});
      p.Layer([](float x, float y) { return std::max(std::abs(x - 12) + (y - 14) * 0.5f - 4, -(y - 2)); }, {0.45f, 0.18f, 0.65f, 1});
      p.Layer([](float x, float y) { return std::max(std::abs(x - 52) + (y - 14) * 0.5f - 4, -(y - 2)); }, {0.45f, 0.18f, 0.65f, 1});
      p.Layer(Segment({15, 22}, {27, 27}, 2.2f), ink);
      p.Layer(Segment({49, 22}, {37, 27}, 2.2f), ink);
      p.Layer(Arc(32, 34, 14, 2.4f, 0.4f, 2.7f), ink);
      break;
    case EmojiKind::Party:
      // The hat's tip lies above the image at y -4; its half width grows 0.3 a row to 6 at y 16,
      // where the second term cuts it off.
      p.Layer([](float x, float y) { return std::max(std::abs(x - 32) - (y + 4) * 0.3f, std::abs(y - 6) - 10); }, {0.20f, 0.70f, 0.95f, 1});
      p.Layer(Circle(32, -3, 4), {1.0f, 0.35f, 0.60f, 1});
      p.Layer(Arc(22, 32, 5, 1.8f, 3.4f, 6.0f), ink);
      p.Layer(Arc(42, 32, 5, 1.8f, 3.4f, 6.0f), ink);
      p.Layer(Arc(32, 40, 11, 2.4f, 0.4f, 2.7f), ink);
      // Five dots 11 pixels apart, alternating between y 58 and 55, with red rising from 0.3 to
      // 0.9.
      for (int k = 0; k < 5; ++k) p.Layer(Circle(10.0f + 11 * float(k), 58.0f - 3 * float(k % 2), 2.2f), {0.3f + 0.15f * float(k), 0.9f, 0.4f, 1});
      break;
    // Also draws any value without a case of its own, in line with the "cool" fallback of
    // EmojiName.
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
      // Smoothstep flattens the fade at both the centre and the rim: three quarters of the way
      // out, a is 0.25 and the alpha about 0.16. The colour stays white even where clear, so only
      // alpha shapes the puff.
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
      // The square roots bend the outline inwards into four points along the axes: a quarter out
      // along an axis gives 0.5, but a quarter out in both directions gives 0.
      const float star = std::clamp(1 - (std::sqrt(dx) + std::sqrt(dy)), 0.0f, 1.0f);
      // A round glow reaching a third of the way out fills in the middle between the points.
      const float core = std::clamp(1 - std::hypot(dx, dy) * 3, 0.0f, 1.0f);
      image.SetPixel(x, y, {1, 1, 1, std::min(1.0f, star * 1.6f + core)});
    }
  return std::make_shared<Texture>(std::move(image));
}


// ---- Territory patterns: kPatternTile-pixel tiles repeated over a texture whose sides are
// powers of two, so it repeats again across the arena (territory uv: 75 arena units a texture).
constexpr int kPatternSize = 256;
// Must divide kPatternSize evenly (256 / 16 is 16 tiles a side), or the pattern breaks where the
// texture repeats.
constexpr float kPatternTile = 16;

// Signed distance (tile fractions, negative inside the second colour) of each pattern at (u, v)
// in one tile; u, v in [0, 1).
float PatternDistance(const std::string& kind, float u, float v) {
  const auto frac = [](float x) { return x - std::floor(x); };
  // u + v grows by exactly 1 across a tile either way, so the diagonals join up with the
  // neighbouring tiles.
  if (kind == "stripes") return std::abs(frac(u + v) - 0.5f) - 0.22f;
  // Not a real distance: 0.1 is more than half a pixel in tile units, so each sample is wholly one
  // colour or the other.
  if (kind == "checks") return (u < 0.5f) == (v < 0.5f) ? -0.1f : 0.1f;
  if (kind == "dots") return std::hypot(u - 0.5f, v - 0.5f) - 0.24f;
  if (kind == "waves") return std::abs(v - 0.5f - 0.18f * std::sin(u * 6.2831853f)) - 0.14f;
  // A triangle wave with two teeth a tile; the line's centre runs between v 0.38 and 0.63.
  if (kind == "zigzag") return std::abs(v - 0.5f - (0.5f - std::abs(frac(u * 2) - 0.5f)) * 0.5f + 0.12f) - 0.1f;
  if (kind == "bricks") {
    // The lower row is moved by half a brick. Joints take 0.1 of the tile in both directions,
    // since the rows are half as high as a brick is long and their margin is twice as large.
    const float shift = v < 0.5f ? 0.0f : 0.5f;
    const float mu = std::abs(frac(u + shift) - 0.5f) - 0.45f, mv = std::abs(frac(v * 2) - 0.5f) - 0.4f;
    return -std::max(mu, mv);  // the mortar lines
  }
  // min() unites two shapes, here an upright and a level line through the tile's middle.
  if (kind == "grid") return std::min(std::abs(u - 0.5f), std::abs(v - 0.5f)) - 0.06f;
  if (kind == "rings") {
    const float r = std::hypot(u - 0.5f, v - 0.5f);
    return std::abs(r - 0.3f) - 0.07f;
  }
  if (kind == "diamonds") return std::abs(u - 0.5f) + std::abs(v - 0.5f) - 0.32f;
  if (kind == "scales") {
    // Distances to the circle centres of two staggered rows: the middle of the top edge, and
    // halfway down both sides. The nearer centre draws the arc.
    const float a = std::hypot(u - 0.5f, v), b = std::min(std::hypot(u, v - 0.5f), std::hypot(u - 1, v - 0.5f));
    return std::abs(std::min(a, b) - 0.45f) - 0.05f;
  }
  if (kind == "plaid") return std::min(std::abs(u - 0.3f), std::abs(v - 0.3f)) - 0.1f;
  if (kind == "stars") {
    const float a = std::atan2(v - 0.5f, u - 0.5f), r = std::hypot(u - 0.5f, v - 0.5f);
    return r - (0.2f + 0.1f * std::cos(5 * (a + 1.5707963f)));
  }
  return 1;  // unknown: all first colour
}


// Fills the caller's static slot on first use and returns a shared copy afterwards. A template so
// that plain functions and lambdas both fit.
template <class Make>
std::shared_ptr<Texture> Shared(std::shared_ptr<Texture>& slot, Make make) {
  if (!slot) slot = make();
  return slot;
}
}  // namespace

const char* EmojiName(EmojiKind kind) {
  static const char* const names[] = {"star", "laugh", "angry", "cool", "love", "wink",
                                      "shock", "cry", "sleepy", "skull", "devil", "party"};
  // Checks only the count: the names must also stand in the enum's order, because they are looked
  // up by its value.
  static_assert(std::size(names) == size_t(EmojiKind::Count));
  return size_t(kind) < std::size(names) ? names[size_t(kind)] : "cool";
}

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

std::shared_ptr<Texture> EmojiAtlas() {
  static std::shared_ptr<Texture> made;
  return Shared(made, [] {
    // Rounds up so that a partly filled last row still gets its space: 12 faces in 5 columns would
    // need 3 rows.
    constexpr int rows = (int(EmojiKind::Count) + kEmojiAtlasColumns - 1) / kEmojiAtlasColumns;
    Image atlas(kSize * kEmojiAtlasColumns, kSize * rows);
    for (int k = 0; k < int(EmojiKind::Count); ++k) {
      // The reference outlives the returned pointer because Emoji's static slot keeps the texture
      // alive.
      const Image& face = Emoji(EmojiKind(k))->image();
      const int x0 = (k % kEmojiAtlasColumns) * kSize, y0 = (k / kEmojiAtlasColumns) * kSize;
      for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) atlas.SetPixel(x0 + x, y0 + y, face.GetPixel(x, y));
    }
    return std::make_shared<Texture>(std::move(atlas));
  });
}

// Repeats the atlas's layout arithmetic, so the two must change together. With 4 columns and 3
// rows, index 5 would be column 1 of row 1: u from 0.25 to 0.5, v from 1/3 to 2/3. A kind out of
// range is clamped to the nearest valid cell.
void EmojiCell(EmojiKind kind, Vec2& uvMin, Vec2& uvMax) {
  constexpr int rows = (int(EmojiKind::Count) + kEmojiAtlasColumns - 1) / kEmojiAtlasColumns;
  const int k = std::clamp(int(kind), 0, int(EmojiKind::Count) - 1);
  const Vec2 cell(1.0f / kEmojiAtlasColumns, 1.0f / rows);
  uvMin = Vec2(float(k % kEmojiAtlasColumns), float(k / kEmojiAtlasColumns)) * cell;
  uvMax = uvMin + cell;
}

std::shared_ptr<Texture> Puff() {
  static std::shared_ptr<Texture> made;
  return Shared(made, PaintPuff);
}

std::shared_ptr<Texture> Chip() {
  static std::shared_ptr<Texture> made;
  return Shared(made, PaintChip);
}

std::shared_ptr<Texture> Pattern(const std::string& kind, Color first, Color second) {
  const auto names = PatternNames();
  // An unlisted name gives null here, before any drawing, rather than a plain texture.
  if (std::find(names.begin(), names.end(), kind) == names.end()) return nullptr;
  Image image(kPatternSize, kPatternSize);
  const float pixel = 1 / kPatternTile;  // one pixel in tile fractions: the edge's softness
  for (int y = 0; y < kPatternSize; ++y)
    for (int x = 0; x < kPatternSize; ++x) {
      float cover = 0;  // four samples a pixel: the tiles' edges meet without a seam
      for (float oy : {0.25f, 0.75f})
        for (float ox : {0.25f, 0.75f}) {
          // Folds the sample into its tile: x 17 with offset 0.25 is 17.25 / 16, leaving u at
          // about 0.08.
          const float u = std::fmod((float(x) + ox) / kPatternTile, 1.0f), v = std::fmod((float(y) + oy) / kPatternTile, 1.0f);
          // Dividing by the pixel size turns tile fractions into pixels, giving the same one-pixel
          // ramp as Cover; each sample adds up to a quarter.
          cover += std::clamp(0.5f - PatternDistance(kind, u, v) / pixel, 0.0f, 1.0f) / 4;
        }
      image.SetPixel(x, y, Over(first, second, cover));
    }
  auto texture = std::make_shared<Texture>(std::move(image));
  // Needed for coordinates beyond the texture's own 0 to 1 to continue the pattern.
  texture->repeat = true;
  return texture;
}

// Keep in step with PatternDistance: a name listed only here would come out as plain first colour,
// and a branch added only there would be refused by Pattern. The array is static, so the span
// stays valid.
std::span<const char* const> PatternNames() {
  static const char* const names[] = {"stripes", "checks", "dots", "waves", "zigzag", "bricks",
                                      "grid", "rings", "diamonds", "scales", "plaid", "stars"};
  return names;
}

std::shared_ptr<Texture> Spark() {
  static std::shared_ptr<Texture> made;
  return Shared(made, PaintSpark);
}
}  // namespace Sprites
