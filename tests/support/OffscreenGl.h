// OffscreenGl: the test process's one off-screen GL ES 2 context, on SDL's offscreen video
// driver (EGL on Mesa's software renderer), so gl tests need no display. Made on first use and
// kept to the end of the process: closing it would unload the GL driver, whose start-up
// allocations a leak checker would then report without a name to suppress them by.
#pragma once

#include <cstdlib>
#include <string>

#include "platform/app/OffscreenContext.h"

// None when no context can be made here; `error` then says why.
inline OffscreenContext* SharedOffscreenGl(std::string& error) {
  static std::string why;
  static OffscreenContext* const context = [] {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    return OffscreenContext::Create(why).release();
  }();
  error = why;
  return context;
}
