// RenderStats: what drawing the last frame cost, reset every frame. Benchmarks and tests read
// it; nothing in the game depends on it.
#pragma once

#include <cstddef>

struct RenderStats {
  int views = 0;                 // cameras drawn, plus the overlay when it had anything
  int renderersVisited = 0;      // live renderers looked at, over all views
  int drawCalls = 0;             // glDrawElements calls (or what a null backend would issue)
  int meshUploads = 0;           // meshes whose GPU copy was (re)made this frame
  int textureUploads = 0;
  size_t verticesUploaded = 0;   // mesh vertices re-uploaded plus dynamic vertices streamed
  double buildMilliseconds = 0;  // CPU time of building and sorting the draw list
};
