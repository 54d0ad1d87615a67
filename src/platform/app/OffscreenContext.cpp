/*
 * Makes a hidden window just to own a GL context, and ties both, plus SDL's video, to one object's
 * lifetime.
 */
#include "platform/app/OffscreenContext.h"

#include <SDL2/SDL.h>

#include "platform/app/SdlGles2.h"

std::unique_ptr<OffscreenContext> OffscreenContext::Create(std::string& error, int width, int height) {
  // No object exists yet, so the destructor cannot quit a video subsystem that failed to start.
  if (!InitSdlVideoForGles2(error)) return nullptr;
  std::unique_ptr<OffscreenContext> c(new OffscreenContext());
  c->_window = SDL_CreateWindow("vantrel offscreen", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, width, height,
                                SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
  if (!c->_window) {
    error = std::string("SDL window: ") + SDL_GetError();
    return nullptr;  // the destructor quits the video subsystem
  }
  c->_context = SDL_GL_CreateContext(c->_window);
  if (!c->_context) {
    error = std::string("GL ES 2 context: ") + SDL_GetError();
    return nullptr;
  }
  return c;
}

OffscreenContext::~OffscreenContext() {
  // Either handle may be null after a failed Create; the context goes before its window.
  if (_context) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(_context));
  if (_window) SDL_DestroyWindow(_window);
  QuitSdlVideo();
}

// Needed before drawing when another context has been made current since.
void OffscreenContext::MakeCurrent() { SDL_GL_MakeCurrent(_window, static_cast<SDL_GLContext>(_context)); }
