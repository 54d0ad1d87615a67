// OffscreenCapture: renders chosen frames of a headless run into PNG files through an
// off-screen GL ES 2 context (SDL's offscreen video driver where there is no display).
#pragma once

#include <memory>
#include <string>

class Scene;
class OffscreenContext;

class OffscreenCapture {
public:
  static constexpr int kWidth = 540, kHeight = 960;  // pixels: the window's portrait size

  // None, with a log line, when no GL context can be made here.
  static std::unique_ptr<OffscreenCapture> Create(Scene& scene);
  ~OffscreenCapture();

  bool Capture(const std::string& pngPath);  // the scene as it stands now

private:
  explicit OffscreenCapture(Scene& scene);
  Scene& _scene;
  std::unique_ptr<OffscreenContext> _context;
};
