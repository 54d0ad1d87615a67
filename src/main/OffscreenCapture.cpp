/*
 * Gives the scene's RenderSystem a backend on an off-screen GL context and writes single frames to
 * PNG files on request. Create does the whole setup, so a capture object that a caller holds is
 * ready for Capture.
 */
#include "main/OffscreenCapture.h"

#include <cstdlib>

#include "platform/app/OffscreenContext.h"
#include "platform/core/Log.h"
#include "platform/render/GLES2Backend.h"
#include "platform/render/RenderSystem.h"
#include "platform/scene/Scene.h"

std::unique_ptr<OffscreenCapture> OffscreenCapture::Create(Scene& scene) {
  // Has to precede the context, as SDL picks its driver from this variable. The final 0 keeps a
  // value that is already set.
  if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
  std::unique_ptr<OffscreenCapture> capture(new OffscreenCapture(scene));
  std::string error;
  capture->_context = OffscreenContext::Create(error, kWidth, kHeight);
  if (!capture->_context) {
    Log::Error("capture", "no off-screen GL context: " + error);
    return nullptr;
  }
  auto backend = GLES2Backend::Create();
  if (!backend) return nullptr;
  RenderSystem& render = scene.System<RenderSystem>();
  render.SetBackend(std::move(backend));
  render.SetTargetSize(kWidth, kHeight);
  render.drawEachFrame = false;  // only the captured frames are drawn
  return capture;
}

OffscreenCapture::OffscreenCapture(Scene& scene) : _scene(scene) {}

// Members are destroyed after this body has run, so _context still exists here.
OffscreenCapture::~OffscreenCapture() {
  // The backend's GPU objects go while the context is still current.
  if (RenderSystem* render = _scene.FindSystem<RenderSystem>()) render->SetBackend(nullptr);
}

bool OffscreenCapture::Capture(const std::string& pngPath) {
  _context->MakeCurrent();
  return _scene.System<RenderSystem>().CapturePng(pngPath, kWidth, kHeight);
}
