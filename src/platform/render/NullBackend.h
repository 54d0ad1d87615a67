// NullBackend: the headless backend. Draws nothing, but walks the draw list as the GLES 2
// backend does and counts the same costs (draw calls, uploads), so a headless benchmark
// measures everything up to the GPU.
#pragma once

#include "platform/render/GpuCache.h"
#include "platform/render/RenderBackend.h"

class NullBackend : public RenderBackend {
public:
  const char* name() const override { return "null"; }
  bool Render(const DrawList& list, RenderStats& stats, Image* capture) override;  // capture: false

private:
  struct MeshCopy {
    bool valid = false;
  };
  struct None {};
  GpuCache<MeshCopy> _meshes;
  GpuCache<None> _textures;
};
