/*
 * Interpolates colour keys and alpha keys separately, each linearly between the two keys around t,
 * holding the end values outside their range.
 */
#include "platform/render/Gradient.h"

namespace {
template <class Key, class Get>
auto Sample(const std::vector<Key>& keys, float t, Get get) -> decltype(get(keys[0])) {
  // keys must not be empty here; Evaluate checks first.
  if (t <= keys.front().time) return get(keys.front());
  for (size_t i = 1; i < keys.size(); ++i) {
    if (t <= keys[i].time) {
      const float span = keys[i].time - keys[i - 1].time;
      // Keys at 0.2 and 0.6 with t = 0.3 give f = 0.25, a quarter of the way.
      const float f = span > 0 ? (t - keys[i - 1].time) / span : 1.0f;
      const auto a = get(keys[i - 1]), b = get(keys[i]);
      return a + (b - a) * f;
    }
  }
  return get(keys.back());
}
}  // namespace

Color Gradient::Evaluate(float t) const {
  Color out = Color::White();
  if (!colorKeys.empty()) {
    const Vec3 rgb = Sample(colorKeys, t, [](const ColorKey& k) { return Vec3(k.color.r, k.color.g, k.color.b); });
    out.r = rgb.r;
    out.g = rgb.g;
    out.b = rgb.b;
  }
  if (!alphaKeys.empty()) out.a = Sample(alphaKeys, t, [](const AlphaKey& k) { return k.alpha; });
  return out;
}
