/*
 * Moves RGBA images between memory, encoded files and PNG bytes. Both loaders ask stb_image for
 * four channels and hand the buffer to Adopt, which copies it into the Image. Both savers go
 * through SaveEncoded, which encodes the whole PNG in memory before the write callback runs, so an
 * encoding failure leaves the target file untouched.
 */
#include "platform/render/Image.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string_view>
#include <stb_image.h>
#include <stb_image_write.h>

#include "platform/core/Log.h"
#include "platform/storage/AppData.h"

namespace {
// Clamps first, so out-of-range colours saturate instead of wrapping; 0.5 gives 127.5, rounded to
// 128.
uint8_t ToByte(float v) { return uint8_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

// Takes ownership of an stb_image buffer and frees it after copying. On null it returns before
// touching out, so a failed load keeps the old image.
bool Adopt(unsigned char* data, int w, int h, Image& out) {
  if (!data) return false;
  out.width = w;
  out.height = h;
  out.pixels.assign(data, data + size_t(w) * size_t(h) * 4);
  stbi_image_free(data);
  return true;
}
}  // namespace

Image::Image(int w, int h, Color fill) : width(std::max(0, w)), height(std::max(0, h)) {
  // Widened to size_t before multiplying, so large dimensions do not overflow int.
  pixels.resize(size_t(width) * size_t(height) * 4);
  const uint8_t rgba[4] = {ToByte(fill.r), ToByte(fill.g), ToByte(fill.b), ToByte(fill.a)};
  for (size_t i = 0; i < pixels.size(); i += 4) std::copy(rgba, rgba + 4, pixels.begin() + long(i));
}

Color Image::GetPixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) return Color::Clear();
  // Rows are packed top down: in an image 10 wide, (3, 2) starts at byte (2 * 10 + 3) * 4 = 92.
  const uint8_t* p = &pixels[(size_t(y) * size_t(width) + size_t(x)) * 4];
  return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

void Image::SetPixel(int x, int y, Color c) {
  if (x < 0 || y < 0 || x >= width || y >= height) return;
  uint8_t* p = &pixels[(size_t(y) * size_t(width) + size_t(x)) * 4];
  p[0] = ToByte(c.r);
  p[1] = ToByte(c.g);
  p[2] = ToByte(c.b);
  p[3] = ToByte(c.a);
}

bool Image::LoadFile(const std::string& path, Image& out) {
  int w = 0, h = 0, channels = 0;
  unsigned char* data = stbi_load(path.c_str(), &w, &h, &channels, 4);
  if (Adopt(data, w, h, out)) return true;
  Log::Warning("RENDER", "Image could not be read: " + path + " (" + stbi_failure_reason() + ")");
  return false;
}

bool Image::LoadMemory(const void* data, size_t size, Image& out) {
  int w = 0, h = 0, channels = 0;
  unsigned char* pixels = stbi_load_from_memory(static_cast<const stbi_uc*>(data), int(size), &w, &h, &channels, 4);
  if (Adopt(pixels, w, h, out)) return true;
  Log::Warning("RENDER", std::string("Image data is not valid: ") + stbi_failure_reason());
  return false;
}

bool Image::EncodePng(std::string& out) const {
  // width, height and pixels are public and can disagree; the writer would read past a shorter
  // array.
  if (empty() || pixels.size() != size_t(width) * size_t(height) * 4) return false;
  auto append = [](void* context, void* data, int size) {
    static_cast<std::string*>(context)->append(static_cast<const char*>(data), size_t(size));
  };
  return stbi_write_png_to_func(append, &out, width, height, 4, pixels.data(), width * 4) != 0;
}

namespace {
bool SaveEncoded(const Image& image, const std::string& name, const std::function<bool(std::string_view)>& write) {
  std::string bytes;
  if (!image.EncodePng(bytes)) {
    Log::Warning("RENDER", "Empty image not written: " + name);
    return false;
  }
  return write(bytes);  // a failure has its own "STORAGE" line
}
}  // namespace

bool Image::SavePng(const std::string& path) const {
  return SaveEncoded(*this, path, [&](std::string_view bytes) { return AppData::WriteFileAtomically(path, bytes); });
}

bool Image::SavePngToDataFolder(const std::string& fileName) const {
  return SaveEncoded(*this, fileName, [&](std::string_view bytes) { return AppData::WriteBytes(fileName, bytes); });
}
