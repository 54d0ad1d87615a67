/*
 * Turns a DrawList into OpenGL ES 2 calls, either on the window's framebuffer or on an off-screen
 * target that is read back into an Image. Create needs a current context and runs Init, which
 * reads the extensions and builds one program per shader kind. Render then frees the copies of
 * vanished meshes and textures, picks the target, streams the dynamic geometry and walks the views
 * and their items. Meshes and textures are copied to the GPU on first use inside that walk,
 * through Upload and Bind, which share caches keyed by id and version. The depth bits of the
 * chosen target set the size of the per-rank depth offset that the vertex shaders apply.
 */
#include "platform/render/GLES2Backend.h"

#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>
#include <algorithm>
#include <cstring>
#include <glm/gtc/type_ptr.hpp>
#include <vector>

#include "platform/core/Log.h"
#include "platform/render/Mesh.h"
#include "platform/render/Texture.h"

// Contents:
//   shaders, program building, set-up, mesh and texture copies, capture target, Render

namespace {
// Attribute slots, bound before linking so every program agrees.
enum : GLuint { kPos = 0, kNormal = 1, kColor = 2, kUv = 3 };

// Depth-buffer steps between consecutive draw-order ranks: a few times the interpolation
// error between two triangulations of one plane.
constexpr float kDepthStepsPerRank = 16;

// Mesh vertices on the GPU: 36 bytes.
struct MeshVertex {
  // The fields sit at byte offsets 0, 12, 24 and 32. Render passes them through offsetof, so
  // reordering is harmless, but a changed type or count also needs its glVertexAttribPointer call
  // changed.
  float pos[3];
  float normal[3];
  float uv[2];
  // Read by GL as four unsigned bytes in memory order, red first, and normalised so that 255
  // becomes 1.0.
  uint32_t rgba;
};

// The depth offset is multiplied by w because the GPU later divides by w: with w = 5 and an offset
// of 0.001, clip z drops by 0.005 and the final depth coordinate by exactly 0.001, whatever the
// distance.
const char* kLitVertex = R"(#version 100
attribute vec3 aPos;
attribute vec3 aNormal;
attribute vec4 aColor;
uniform mat4 uMvp;
uniform mat3 uNormalMatrix;
uniform vec3 uToLight;
uniform float uDepthOffset;
varying vec4 vColor;
varying float vLight;
void main() {
  gl_Position = uMvp * vec4(aPos, 1.0);
  gl_Position.z -= uDepthOffset * gl_Position.w;
  vec3 n = uNormalMatrix * aNormal;
  float len2 = dot(n, n);
  // A mesh without normals is lit as if it faced the light.
  vLight = len2 > 1e-12 ? max(dot(n * inversesqrt(len2), uToLight), 0.0) : 1.0;
  vColor = aColor;
}
)";
// Light blends between two colours instead of scaling one: at vLight = 0.25 the result is 75%
// uColorConstant and 25% uColor, then multiplied by the vertex colour.
const char* kLitFragment = R"(#version 100
precision mediump float;
uniform vec4 uColor;
uniform vec4 uColorConstant;
varying vec4 vColor;
varying float vLight;
void main() {
  gl_FragColor = mix(uColorConstant, uColor, vLight) * vColor;
}
)";
// Declares no normal or light inputs, so the matching uniform locations stay -1 and Render skips
// them.
const char* kColorVertex = R"(#version 100
attribute vec3 aPos;
attribute vec4 aColor;
uniform mat4 uMvp;
uniform float uDepthOffset;
varying vec4 vColor;
void main() {
  gl_Position = uMvp * vec4(aPos, 1.0);
  gl_Position.z -= uDepthOffset * gl_Position.w;
  vColor = aColor;
}
)";
const char* kColorFragment = R"(#version 100
precision mediump float;
uniform vec4 uColor;
varying vec4 vColor;
void main() {
  gl_FragColor = vColor * uColor;
}
)";
const char* kTexturedVertex = R"(#version 100
attribute vec3 aPos;
attribute vec4 aColor;
attribute vec2 aUv;
uniform mat4 uMvp;
uniform float uDepthOffset;
varying vec4 vColor;
varying vec2 vUv;
void main() {
  gl_Position = uMvp * vec4(aPos, 1.0);
  gl_Position.z -= uDepthOffset * gl_Position.w;
  vColor = aColor;
  vUv = aUv;
}
)";
// With the white fallback texture the sample is 1 in every channel, which leaves just vertex
// colour times uColor.
const char* kTexturedFragment = R"(#version 100
precision mediump float;
uniform vec4 uColor;
uniform sampler2D uTexture;
varying vec4 vColor;
varying vec2 vUv;
void main() {
  gl_FragColor = texture2D(uTexture, vUv) * vColor * uColor;
}
)";

// Returns 0 on failure, after logging the driver's message and deleting the shader object; 0 is
// never a valid shader name, so callers can test for it.
GLuint Compile(GLenum type, const char* source) {
  GLuint s = glCreateShader(type);
  glShaderSource(s, 1, &source, nullptr);
  glCompileShader(s);
  GLint ok = GL_FALSE;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (ok != GL_TRUE) {
    char info[1024] = {};
    glGetShaderInfoLog(s, sizeof info - 1, nullptr, info);
    Log::Error("RENDER", std::string("GLES2: shader does not compile: ") + info);
    glDeleteShader(s);
    return 0;
  }
  return s;
}

// Matches whole words in the space-separated list. A bare strstr would also accept a longer name
// that merely starts with the wanted one, so a hit needs a space or the list's start before it and
// a space or the end after it; otherwise the search resumes one character on.
bool HasExtension(const char* all, const char* name) {
  if (!all) return false;
  const size_t n = std::strlen(name);
  for (const char* p = std::strstr(all, name); p; p = std::strstr(p + 1, name))
    if ((p == all || p[-1] == ' ') && (p[n] == ' ' || p[n] == '\0')) return true;
  return false;
}

// A location is -1 when the program has no such active uniform, as with uColorConstant in the
// vertex-colour program, so one draw path can serve every program.
void SetColor(GLint location, const Color& c) {
  if (location >= 0) glUniform4f(location, c.r, c.g, c.b, c.a);
}
}  // namespace

// --- set-up ---------------------------------------------------------------------------

std::unique_ptr<GLES2Backend> GLES2Backend::Create() {
  // glGetString returns null when no context is current, which makes it a cheap test before any
  // object is created.
  if (!glGetString(GL_VERSION)) {
    Log::Error("RENDER", "GLES2: no current GL context. Make one (window or off-screen) before the backend.");
    return nullptr;
  }
  std::unique_ptr<GLES2Backend> backend(new GLES2Backend());
  // When Init fails halfway, the unique_ptr runs the destructor, which frees whatever was already
  // made and skips ids that are still 0.
  if (!backend->Init()) return nullptr;
  return backend;
}

bool GLES2Backend::BuildProgram(Program& p, const char* vertex, const char* fragment) {
  // Both stages are compiled before either is checked, so one run logs the errors of both.
  const GLuint vs = Compile(GL_VERTEX_SHADER, vertex), fs = Compile(GL_FRAGMENT_SHADER, fragment);
  if (!vs || !fs) {
    if (vs) glDeleteShader(vs);
    if (fs) glDeleteShader(fs);
    return false;
  }
  p.id = glCreateProgram();
  glAttachShader(p.id, vs);
  glAttachShader(p.id, fs);
  // GL ignores a binding for an attribute the shader does not have, so the same four calls suit
  // all three programs.
  glBindAttribLocation(p.id, kPos, "aPos");
  glBindAttribLocation(p.id, kNormal, "aNormal");
  glBindAttribLocation(p.id, kColor, "aColor");
  glBindAttribLocation(p.id, kUv, "aUv");
  glLinkProgram(p.id);
  // Attached shaders are only marked for deletion here; GL frees them together with the program.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = GL_FALSE;
  glGetProgramiv(p.id, GL_LINK_STATUS, &ok);
  if (ok != GL_TRUE) {
    char info[1024] = {};
    glGetProgramInfoLog(p.id, sizeof info - 1, nullptr, info);
    Log::Error("RENDER", std::string("GLES2: program does not link: ") + info);
    // p.id stays set after a failed link, and the destructor deletes the program.
    return false;
  }
  p.uMvp = glGetUniformLocation(p.id, "uMvp");
  p.uNormalMatrix = glGetUniformLocation(p.id, "uNormalMatrix");
  p.uToLight = glGetUniformLocation(p.id, "uToLight");
  p.uColor = glGetUniformLocation(p.id, "uColor");
  p.uColorConstant = glGetUniformLocation(p.id, "uColorConstant");
  p.uTexture = glGetUniformLocation(p.id, "uTexture");
  p.uDepthOffset = glGetUniformLocation(p.id, "uDepthOffset");
  return true;
}

bool GLES2Backend::Init() {
  const char* ext = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
  _uintIndices = HasExtension(ext, "GL_OES_element_index_uint");
  _depth24 = HasExtension(ext, "GL_OES_depth24");
  _packedDepthStencil = HasExtension(ext, "GL_OES_packed_depth_stencil");
  if (const GLubyte* r = glGetString(GL_RENDERER)) _rendererName = reinterpret_cast<const char*>(r);
  GLint bits = 0;
  glGetIntegerv(GL_DEPTH_BITS, &bits);
  // A reported depth of 0 would make Render's depth step as large as 2, so 16 bits stand in for
  // it.
  _windowDepthBits = bits > 0 ? bits : 16;

  // The array slot is the ShaderKind value, the same index Render uses to look up an item's
  // program.
  if (!BuildProgram(_programs[int(ShaderKind::Lit)], kLitVertex, kLitFragment) ||
      !BuildProgram(_programs[int(ShaderKind::VertexColor)], kColorVertex, kColorFragment) ||
      !BuildProgram(_programs[int(ShaderKind::Textured)], kTexturedVertex, kTexturedFragment))
    return false;
  glGenBuffers(1, &_dynamicVbo);
  glGenBuffers(1, &_dynamicIbo);
  glGenTextures(1, &_white);
  glBindTexture(GL_TEXTURE_2D, _white);
  const uint8_t white[4] = {255, 255, 255, 255};
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
  // The default minifying filter expects mipmaps. Without them the texture would be incomplete and
  // sample as black, so a plain filter must be set.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  return glGetError() == GL_NO_ERROR;
}

GLES2Backend::~GLES2Backend() {
  // A cached mesh that never passed Upload's checks still has buffer ids of 0, which
  // glDeleteBuffers ignores.
  _meshes.ReleaseAll([](MeshCopy& m) {
    glDeleteBuffers(1, &m.vbo);
    glDeleteBuffers(1, &m.ibo);
  });
  _textures.ReleaseAll([](TextureCopy& t) { glDeleteTextures(1, &t.id); });
  ReleaseCapture();
  for (Program& p : _programs)
    if (p.id) glDeleteProgram(p.id);
  if (_dynamicVbo) glDeleteBuffers(1, &_dynamicVbo);
  if (_dynamicIbo) glDeleteBuffers(1, &_dynamicIbo);
  if (_white) glDeleteTextures(1, &_white);
}

// --- mesh and texture copies ------------------------------------------------------------

const GLES2Backend::MeshCopy& GLES2Backend::Upload(const Mesh& mesh, RenderStats& stats) {
  bool stale = false;
  auto& entry = _meshes.Get(mesh.id(), mesh.version(), mesh.life(), stale);
  MeshCopy& copy = entry.payload;
  if (!stale) return copy;
  // Recorded before the checks below, so a rejected mesh is not examined and logged again until
  // its version changes.
  entry.version = mesh.version();
  // Stays false through every early return, and Render skips such a copy. This also keeps buffers
  // of an older version from being drawn once the mesh has become invalid.
  copy.valid = false;
  const size_t n = mesh.vertexCount();
  if (!mesh.IsValid()) {
    Log::Warning("RENDER", "GLES2: mesh " + std::to_string(mesh.id()) + " is not valid (index or array size); not drawn");
    return copy;
  }
  // 65536 vertices use indices 0 to 65535, which still fit 16 bits; one more vertex needs the
  // 32-bit index extension.
  if (n > 65536 && !_uintIndices) {
    Log::Warning("RENDER", "GLES2: mesh " + std::to_string(mesh.id()) + " has more than 65536 vertices; not drawn");
    return copy;
  }
  // Buffers are created once per cache entry and refilled on later uploads, so their ids stay the
  // same.
  if (!copy.vbo) glGenBuffers(1, &copy.vbo);
  if (!copy.ibo) glGenBuffers(1, &copy.ibo);

  std::vector<MeshVertex> vertices(n);
  const auto& pos = mesh.vertices();
  const auto& normals = mesh.normals();
  const auto& uv = mesh.uv();
  const auto& colors = mesh.colors();
  for (size_t i = 0; i < n; ++i) {
    MeshVertex& v = vertices[i];
    v.pos[0] = pos[i].x, v.pos[1] = pos[i].y, v.pos[2] = pos[i].z;
    // Missing normals become zero vectors, which kLitVertex recognises by their length and lights
    // fully.
    const Vec3 nm = normals.empty() ? Vec3(0) : normals[i];
    v.normal[0] = nm.x, v.normal[1] = nm.y, v.normal[2] = nm.z;
    const Vec2 t = uv.empty() ? Vec2(0) : uv[i];
    v.uv[0] = t.x, v.uv[1] = t.y;
    // Missing colours become opaque white, which leaves the item's colour unchanged when the
    // shader multiplies them.
    v.rgba = colors.empty() ? 0xffffffffu : PackColor(colors[i]);
  }
  glBindBuffer(GL_ARRAY_BUFFER, copy.vbo);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(n * sizeof(MeshVertex)), vertices.data(), GL_STATIC_DRAW);

  const auto& tris = mesh.triangles();
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, copy.ibo);
  copy.wideIndices = n > 65536;
  if (copy.wideIndices) {
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(tris.size() * 4), tris.data(), GL_STATIC_DRAW);
  } else {
    // Narrowing loses nothing here, because a valid mesh of at most 65536 vertices has no index
    // above 65535.
    std::vector<uint16_t> narrow(tris.begin(), tris.end());
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(narrow.size() * 2), narrow.data(), GL_STATIC_DRAW);
  }
  copy.indexCount = int(tris.size());
  copy.valid = true;
  ++stats.meshUploads;
  stats.verticesUploaded += n;
  return copy;
}

// Returns the texture name and leaves binding to the caller; GL_TEXTURE_2D changes here only when
// an upload is needed. A null texture or an empty image yields the white texel.
unsigned GLES2Backend::Bind(const Texture* texture, RenderStats& stats) {
  if (!texture || texture->image().empty()) return _white;
  bool stale = false;
  auto& entry = _textures.Get(texture->id(), texture->version(), texture->life(), stale);
  TextureCopy& copy = entry.payload;
  if (stale) {
    entry.version = texture->version();
    if (!copy.id) glGenTextures(1, &copy.id);
    glBindTexture(GL_TEXTURE_2D, copy.id);
    const Image& img = texture->image();
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, img.width, img.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, img.pixels.data());
    // ES 2 samples textures of any size only without mipmaps and with edge clamping; powers of
    // two may repeat.
    const GLint filter = texture->linearFilter ? GL_LINEAR : GL_NEAREST;
    // Filter and wrap mode are set only along with an upload, so a change to them reaches the GPU
    // when the texture's version changes.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    // A power of two has a single bit set, so n & (n - 1) clears it to 0: 256 & 255 is 0, while 6
    // & 5 is 4.
    const auto powerOfTwo = [](int n) { return n > 0 && (n & (n - 1)) == 0; };
    const GLint wrap = texture->repeat && powerOfTwo(img.width) && powerOfTwo(img.height) ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    ++stats.textureUploads;
  }
  return copy.id;
}

// --- capture target -----------------------------------------------------------------------

void GLES2Backend::ReleaseCapture() {
  if (_capture.fbo) glDeleteFramebuffers(1, &_capture.fbo);
  if (_capture.color) glDeleteTextures(1, &_capture.color);
  if (_capture.depth) glDeleteRenderbuffers(1, &_capture.depth);
  // Zeroing the ids and the size makes a second call do nothing and keeps BindCapture from reusing
  // deleted objects.
  _capture = {};
}

bool GLES2Backend::BindCapture(int width, int height) {
  // Consecutive captures of one size reuse the target; any other size releases it and builds a new
  // one.
  if (_capture.fbo && _capture.width == width && _capture.height == height) {
    glBindFramebuffer(GL_FRAMEBUFFER, _capture.fbo);
    return true;
  }
  ReleaseCapture();
  _capture.width = width;
  _capture.height = height;
  glGenFramebuffers(1, &_capture.fbo);
  glBindFramebuffer(GL_FRAMEBUFFER, _capture.fbo);
  glGenTextures(1, &_capture.color);
  glBindTexture(GL_TEXTURE_2D, _capture.color);
  // A null pointer allocates storage without filling it.
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, _capture.color, 0);
  glGenRenderbuffers(1, &_capture.depth);
  glBindRenderbuffer(GL_RENDERBUFFER, _capture.depth);
  // ES 2 itself promises only 16-bit depth; take 24 bits where an extension offers them.
  if (_packedDepthStencil) {
    // One buffer holds depth and stencil together. ES 2 has no combined attachment point, so it is
    // attached to each of the two separately.
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8_OES, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, _capture.depth);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, _capture.depth);
    _capture.depthBits = 24;
  } else {
    glRenderbufferStorage(GL_RENDERBUFFER, _depth24 ? GL_DEPTH_COMPONENT24_OES : GL_DEPTH_COMPONENT16, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, _capture.depth);
    _capture.depthBits = _depth24 ? 24 : 16;
  }
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
    Log::Error("RENDER", "GLES2: off-screen target " + std::to_string(width) + " x " + std::to_string(height) +
                             " is not complete");
    // The window's framebuffer is bound again before the release, and the cleared size makes the
    // next capture try afresh.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    ReleaseCapture();
    return false;
  }
  return true;
}

// --- Render ---------------------------------------------------------------------------------

bool GLES2Backend::Render(const DrawList& list, RenderStats& stats, Image* capture) {
#ifndef __EMSCRIPTEN__
  // WebGL's getError waits for the GPU process to finish every earlier command (the whole
  // previous frame, on a software rasteriser), so the browser build does not drain here.
  while (glGetError() != GL_NO_ERROR) {
  }  // errors of earlier callers are not this frame's
#endif
  // The ids are deleted here and not when a mesh dies, because GL calls need the current context
  // that Render can count on.
  _meshes.Sweep([](MeshCopy& m) {
    glDeleteBuffers(1, &m.vbo);
    glDeleteBuffers(1, &m.ibo);
  });
  _textures.Sweep([](TextureCopy& t) { glDeleteTextures(1, &t.id); });

  // The size is tested before BindCapture runs, so an empty target never reaches GL.
  if (capture && (list.targetWidth <= 0 || list.targetHeight <= 0 || !BindCapture(list.targetWidth, list.targetHeight)))
    return false;
  if (!capture) glBindFramebuffer(GL_FRAMEBUFFER, 0);
  const int depthBits = capture ? _capture.depthBits : _windowDepthBits;
  // Clip z spans 2 units, from -1 to 1. With 16 bits a step is 2 / 65536, about 0.00003; with 24
  // bits it is about 0.00000012.
  const float depthStep = 2.0f / float(1u << std::min(depthBits, 24));  // one step in clip z

  {  // Stream this frame's dynamic geometry once
    if (!list.vertices.empty()) {
      glBindBuffer(GL_ARRAY_BUFFER, _dynamicVbo);
      glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(list.vertices.size() * sizeof(DynamicVertex)), list.vertices.data(),
                   GL_STREAM_DRAW);
      glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _dynamicIbo);
      glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(list.indices.size() * 2), list.indices.data(), GL_STREAM_DRAW);
      stats.verticesUploaded += list.vertices.size();
    }
  }

  glDisable(GL_CULL_FACE);
  // glClear ignores the viewport but obeys the scissor box, so without this test each view's clear
  // would wipe the whole target.
  glEnable(GL_SCISSOR_TEST);
  glActiveTexture(GL_TEXTURE0);
  for (const DrawView& view : list.views) {
    glViewport(view.x, view.y, view.width, view.height);
    glScissor(view.x, view.y, view.width, view.height);
    if (view.clear != ClearMode::Nothing) {
      // glClear also obeys the write masks, and a blended item at the end of the previous view
      // leaves depth writes off.
      glDepthMask(GL_TRUE);
      glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
      GLbitfield bits = GL_DEPTH_BUFFER_BIT;
      if (view.clear == ClearMode::SolidColor) {
        glClearColor(view.background.r, view.background.g, view.background.b, view.background.a);
        bits |= GL_COLOR_BUFFER_BIT;
      }
      glClear(bits);
    }
    if (view.depthTest) {
      glEnable(GL_DEPTH_TEST);
      // Less-or-equal lets a later item replace an earlier one at exactly the same depth.
      glDepthFunc(GL_LEQUAL);
    } else {
      glDisable(GL_DEPTH_TEST);
    }

    // Both trackers restart with each view: toLight belongs to the view and is only sent when a
    // program is bound, and the clear may have changed the depth mask.
    const Program* bound = nullptr;
    int boundBlend = -1;
    for (size_t i = view.firstItem; i < view.firstItem + view.itemCount; ++i) {
      const DrawItem& item = list.items[i];
      const Program& p = _programs[int(item.shader)];
      if (&p != bound) {
        glUseProgram(p.id);
        if (p.uTexture >= 0) glUniform1i(p.uTexture, 0);
        if (p.uToLight >= 0) glUniform3f(p.uToLight, view.toLight.x, view.toLight.y, view.toLight.z);
        bound = &p;
      }
      if (int(item.blend) != boundBlend) {
        boundBlend = int(item.blend);
        if (item.blend == BlendMode::Opaque) {
          glDisable(GL_BLEND);
          glDepthMask(GL_TRUE);
        } else {
          // Alpha of the target stays opaque, so captures of blended frames are opaque too.
          glEnable(GL_BLEND);
          // Colour is weighted by source alpha, then either added to the target or mixed over it.
          // For alpha, a source of 0.25 over a target of 1 gives 0.25 + 1 * 0.75 = 1.
          glBlendFuncSeparate(GL_SRC_ALPHA, item.blend == BlendMode::Additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA, GL_ONE,
                              GL_ONE_MINUS_SRC_ALPHA);
          // Blended items are still tested against depth but do not write it, so they cannot hide
          // what is drawn after them.
          glDepthMask(GL_FALSE);
        }
      }
      glUniformMatrix4fv(p.uMvp, 1, GL_FALSE, glm::value_ptr(item.mvp));
      // Rank 3 on a 16-bit target gives 3 * 16 * 2 / 65536, about 0.0015, towards the camera.
      if (p.uDepthOffset >= 0) glUniform1f(p.uDepthOffset, float(item.depthRank) * kDepthStepsPerRank * depthStep);
      if (p.uTexture >= 0) glBindTexture(GL_TEXTURE_2D, Bind(item.texture, stats));

      if (item.kind == DrawItemKind::Mesh) {
        // Upload may rebind both buffer targets, so it has to run before the glBindBuffer calls
        // below.
        const MeshCopy& copy = Upload(*item.mesh, stats);
        if (!copy.valid || copy.indexCount == 0) continue;
        if (p.uNormalMatrix >= 0) glUniformMatrix3fv(p.uNormalMatrix, 1, GL_FALSE, glm::value_ptr(item.normalMatrix));
        SetColor(p.uColor, item.color);
        SetColor(p.uColorConstant, item.colorConstant);
        // glVertexAttribPointer captures the buffer bound at the time of the call, so this must
        // come before the attribute set-up.
        glBindBuffer(GL_ARRAY_BUFFER, copy.vbo);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, copy.ibo);
        const GLsizei stride = sizeof(MeshVertex);
        glEnableVertexAttribArray(kPos);
        glVertexAttribPointer(kPos, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, pos)));
        glEnableVertexAttribArray(kNormal);
        glVertexAttribPointer(kNormal, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
        glEnableVertexAttribArray(kUv);
        glVertexAttribPointer(kUv, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, uv)));
        glEnableVertexAttribArray(kColor);
        glVertexAttribPointer(kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, rgba)));
        glDrawElements(GL_TRIANGLES, copy.indexCount, copy.wideIndices ? GL_UNSIGNED_INT : GL_UNSIGNED_SHORT, nullptr);
      } else {
        if (item.indexCount == 0) continue;
        SetColor(p.uColor, Color::White());  // the tint is in the vertex colours
        glBindBuffer(GL_ARRAY_BUFFER, _dynamicVbo);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _dynamicIbo);
        // No base vertex in ES 2: point the attributes at the batch's first vertex instead.
        const GLsizei stride = sizeof(DynamicVertex);
        // The item's indices count from its own first vertex: with firstVertex = 100, index 0
        // reads vertex 100. This keeps them within 16 bits even when the shared buffer holds more
        // vertices.
        const size_t base = size_t(item.firstVertex) * sizeof(DynamicVertex);
        glEnableVertexAttribArray(kPos);
        glVertexAttribPointer(kPos, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(base + offsetof(DynamicVertex, position)));
        // Dynamic vertices have no normal. The array must be off, or GL would keep reading the
        // last mesh's buffer; the constant zero normal then means full light, so uColorConstant
        // has no effect.
        glDisableVertexAttribArray(kNormal);
        glVertexAttrib3f(kNormal, 0, 0, 0);
        glEnableVertexAttribArray(kColor);
        glVertexAttribPointer(kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(base + offsetof(DynamicVertex, rgba)));
        glEnableVertexAttribArray(kUv);
        glVertexAttribPointer(kUv, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(base + offsetof(DynamicVertex, uv)));
        // The last argument is a byte offset into the bound index buffer, two bytes per index:
        // firstIndex = 30 starts at byte 60.
        glDrawElements(GL_TRIANGLES, GLsizei(item.indexCount), GL_UNSIGNED_SHORT,
                       reinterpret_cast<void*>(size_t(item.firstIndex) * 2));
      }
      ++stats.drawCalls;
    }
  }
  glDisable(GL_SCISSOR_TEST);
  // A blended last item leaves depth writes off, so they are restored for whoever uses the context
  // next.
  glDepthMask(GL_TRUE);

  if (!capture) return true;
  const int w = list.targetWidth, h = list.targetHeight;
  Image out(w, h);
  glPixelStorei(GL_PACK_ALIGNMENT, 4);
  // Must run while the capture framebuffer is still bound, as it reads from the current one. Rows
  // of w * 4 bytes always meet the 4-byte alignment, so they arrive without padding.
  glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, out.pixels.data());
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  // GL's rows run bottom up; images run top down.
  const size_t row = size_t(w) * 4;
  std::vector<uint8_t> tmp(row);
  // Swaps rows in pairs from the outside in. With h = 5 it swaps 0 with 4 and 1 with 3, and the
  // middle row stays; a height of 1 needs no swap.
  for (int y = 0; y < h / 2; ++y) {
    uint8_t* a = &out.pixels[size_t(y) * row];
    uint8_t* b = &out.pixels[size_t(h - 1 - y) * row];
    std::copy(a, a + row, tmp.data());
    std::copy(b, b + row, a);
    std::copy(tmp.data(), tmp.data() + row, b);
  }
  *capture = std::move(out);
  // The image has already been handed over at this point, so callers must go by the return value
  // and not by whether *capture was filled.
  if (const GLenum error = glGetError(); error != GL_NO_ERROR) {
    Log::Error("RENDER", "GLES2: GL error " + std::to_string(error) + " while drawing a capture");
    return false;
  }
  return true;
}
