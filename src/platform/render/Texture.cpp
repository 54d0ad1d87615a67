/*
 * Makes textures from PNG files, images or computed pixels. Each gets its own id, and SetImage
 * raises the version under that same id.
 */
#include "platform/render/Texture.h"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace {
uint64_t NextTextureId() {
  static std::atomic<uint64_t> next{1};
  return next++;
}
}  // namespace

Texture::Texture(Image image) : _id(NextTextureId()), _image(std::move(image)) {}

std::shared_ptr<Texture> Texture::Load(const std::string& pngPath) {
  Image image;
  if (!Image::LoadFile(pngPath, image)) return nullptr;
  return std::make_shared<Texture>(std::move(image));
}

std::shared_ptr<Texture> Texture::White() {
  static const std::shared_ptr<Texture> white = [] {
    auto t = std::make_shared<Texture>(Image(1, 1, Color::White()));
    t->whiteTexel = {0.5f, 0.5f};
    return t;
  }();
  return white;
}

std::shared_ptr<Texture> Texture::Disc(int d) {
  d = std::max(2, d);
  Image image(d, d, Color{1, 1, 1, 0});
  const float r = d * 0.5f;
  for (int y = 0; y < d; ++y)
    for (int x = 0; x < d; ++x) {
      // Measured from the pixel's centre to the disc's. With d = 4 and r = 2, pixel (0, 0) is 2.12
      // away and gets alpha 0, while pixel (1, 0) is 1.58 away and gets 0.42.
      const float dist = std::hypot(x + 0.5f - r, y + 0.5f - r);
      image.SetPixel(x, y, {1, 1, 1, std::clamp(r - dist, 0.0f, 1.0f)});
    }
  return std::make_shared<Texture>(std::move(image));
}

void Texture::SetImage(Image image) {
  _image = std::move(image);
  ++_version;
}
