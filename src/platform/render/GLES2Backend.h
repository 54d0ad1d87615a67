// GLES2Backend: draws a DrawList with OpenGL ES 2.0 (the same calls serve WebGL 1). Needs a
// current context, made by the app driver (a window) or an off-screen context (tests,
// headless captures); GL itself stays inside GLES2Backend.cpp.
//
// - Meshes live in GPU buffers keyed by mesh id, re-uploaded only when the mesh's version
//   changed and freed once the mesh is gone; dynamic geometry is streamed once per frame.
// - Geometry drawn later (higher draw order) is pulled a few depth-buffer steps towards the
//   camera per draw-order rank, so coplanar layers never fight and the later one wins.
// - Captures draw into a framebuffer object of the list's size and read it back.
#pragma once

#include <memory>
#include <string>

#include "platform/render/GpuCache.h"
#include "platform/render/RenderBackend.h"

class Mesh;
class Texture;

class GLES2Backend : public RenderBackend {
public:
  // None, with a log line, when there is no usable context or a shader does not build.
  static std::unique_ptr<GLES2Backend> Create();
  ~GLES2Backend() override;  // frees its GPU objects: the context must still be current
  GLES2Backend(const GLES2Backend&) = delete;
  GLES2Backend& operator=(const GLES2Backend&) = delete;

  const char* name() const override { return "gles2"; }
  bool Render(const DrawList& list, RenderStats& stats, Image* capture) override;
  const std::string& rendererName() const { return _rendererName; }  // the GL_RENDERER string

private:
  struct Program {
    unsigned id = 0;
    int uMvp = -1, uNormalMatrix = -1, uToLight = -1, uColor = -1, uColorConstant = -1, uTexture = -1, uDepthOffset = -1;
  };
  struct MeshCopy {
    unsigned vbo = 0, ibo = 0;
    int indexCount = 0;
    bool wideIndices = false;  // 32-bit indices (OES_element_index_uint)
    bool valid = false;
  };
  struct TextureCopy {
    unsigned id = 0;
  };
  struct Target {
    unsigned fbo = 0, color = 0, depth = 0;
    int width = 0, height = 0, depthBits = 16;
  };

  GLES2Backend() = default;
  bool Init();
  bool BuildProgram(Program& p, const char* vertex, const char* fragment);
  bool BindCapture(int width, int height);
  void ReleaseCapture();
  const MeshCopy& Upload(const Mesh& mesh, RenderStats& stats);
  unsigned Bind(const Texture* texture, RenderStats& stats);

  Program _programs[3];  // by ShaderKind
  unsigned _dynamicVbo = 0, _dynamicIbo = 0;
  unsigned _white = 0;   // 1 x 1 texture for Textured items without one
  GpuCache<MeshCopy> _meshes;
  GpuCache<TextureCopy> _textures;
  Target _capture;
  int _windowDepthBits = 16;
  bool _uintIndices = false;
  bool _depth24 = false, _packedDepthStencil = false;
  std::string _rendererName;
};
