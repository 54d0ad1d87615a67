// OffscreenContext: an OpenGL ES 2 context with nothing shown on screen, for tests and
// headless captures. It lives on a hidden SDL window; with SDL_VIDEODRIVER=offscreen (CI, no
// display) that is an EGL pbuffer on Mesa's software renderer. Draw into it through a
// GLES2Backend and read frames back with RenderSystem::RenderToImage.
#pragma once

#include <memory>
#include <string>

struct SDL_Window;

class OffscreenContext {
public:
  // None when SDL can make no GL ES context at all; `error` then says why.
  static std::unique_ptr<OffscreenContext> Create(std::string& error, int width = 64, int height = 64);
  ~OffscreenContext();
  OffscreenContext(const OffscreenContext&) = delete;
  OffscreenContext& operator=(const OffscreenContext&) = delete;

  void MakeCurrent();

private:
  OffscreenContext() = default;
  SDL_Window* _window = nullptr;
  void* _context = nullptr;  // SDL_GLContext
};
