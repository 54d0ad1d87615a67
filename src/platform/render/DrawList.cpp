/*
 * Converts colours to and from packed 32-bit values with red lowest; packing clamps channels to
 * 0..1 and rounds, so 0.5 becomes 128.
 */
#include "platform/render/DrawList.h"

#include <algorithm>
#include <cmath>

namespace {
uint32_t Byte(float v) { return uint32_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }
}  // namespace

uint32_t PackColor(const Color& c) { return Byte(c.r) | Byte(c.g) << 8 | Byte(c.b) << 16 | Byte(c.a) << 24; }

Color UnpackColor(uint32_t v) {
  return {float(v & 0xff) / 255.0f, float(v >> 8 & 0xff) / 255.0f, float(v >> 16 & 0xff) / 255.0f,
          float(v >> 24 & 0xff) / 255.0f};
}
