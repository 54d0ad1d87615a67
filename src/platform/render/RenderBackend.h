// RenderBackend: executes a DrawList. The GLES 2 backend draws it; the null backend (headless
// runs) only counts what drawing would cost.
//
// - Render draws into the current target (the window) when capture is none; otherwise into
//   an off-screen target of the list's size, whose pixels are then read into *capture.
// - A backend keeps GPU copies of meshes and textures keyed by their id and refreshes one only
//   when its version changed; copies of destroyed meshes and textures are freed.
#pragma once

#include "platform/render/DrawList.h"
#include "platform/render/Image.h"
#include "platform/render/RenderStats.h"

class RenderBackend {
public:
  virtual ~RenderBackend() = default;
  virtual const char* name() const = 0;
  // Returns false when capture was asked and could not be produced.
  virtual bool Render(const DrawList& list, RenderStats& stats, Image* capture) = 0;
};
