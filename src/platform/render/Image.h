// Image: RGBA pixels in memory, 8 bits per channel, top row first. Read from PNG files for
// sprites, written to PNG for screenshots and the gallery.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Math.h"

struct Image {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;  // width * height * 4 bytes

  Image() = default;
  Image(int w, int h, Color fill = Color::Clear());

  bool empty() const { return width <= 0 || height <= 0; }
  Color GetPixel(int x, int y) const;  // x from the left, y from the top; clear outside
  void SetPixel(int x, int y, Color c);

  // false with a "RENDER:" log line when the file is missing or not an image.
  static bool LoadFile(const std::string& path, Image& out);
  static bool LoadMemory(const void* data, size_t size, Image& out);
  // PNG bytes of the image (appended to `out`); false for an empty image.
  bool EncodePng(std::string& out) const;
  // Both replace the file atomically and give false with a log line when they cannot write.
  bool SavePng(const std::string& path) const;            // a path given by the user
  bool SavePngToDataFolder(const std::string& fileName) const;  // the game's own, in AppData
};
