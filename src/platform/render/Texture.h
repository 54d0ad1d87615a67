// Texture: an image to sample when drawing sprites and text. The pixels stay on the CPU side
// as well, so a backend can (re)upload them; version() tells it when they changed.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/render/Image.h"

class Texture {
public:
  explicit Texture(Image image);
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  static std::shared_ptr<Texture> Load(const std::string& pngPath);  // none when unreadable
  static std::shared_ptr<Texture> White();  // 1 x 1 white: untextured quads share it
  // A filled disc on a clear background, anti-aliased over one pixel: icons and particles.
  static std::shared_ptr<Texture> Disc(int diameterPixels);

  uint64_t id() const { return _id; }
  uint32_t version() const { return _version; }
  std::weak_ptr<const bool> life() const { return _life; }
  const Image& image() const { return _image; }
  int width() const { return _image.width; }
  int height() const { return _image.height; }
  void SetImage(Image image);
  bool linearFilter = true;  // false: nearest pixel (pixel-art icons)
  // Tiles beyond 0..1 instead of clamping (patterns over territories). Only a texture whose
  // sides are powers of two can: others clamp whatever this says.
  bool repeat = false;

private:
  uint64_t _id;
  uint32_t _version = 1;
  std::shared_ptr<const bool> _life = std::make_shared<const bool>(true);
  Image _image;
};
