// DrawList: one frame as plain data, built by the RenderSystem and executed by a backend.
//
// A frame is a list of views (one per camera, in camera depth order, then the screen overlay),
// each a run of items already sorted by draw order then material. An item is either one mesh
// (drawn from the backend's cached GPU copy) or a batch of dynamic geometry (lines, particles,
// text, sprites) in the frame's shared vertex and index arrays, whose colours are already
// tinted so renderers of one material merge into one draw call.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/Material.h"

class Mesh;
class Texture;

// 24 bytes: position, packed RGBA8 colour, texture coordinate.
struct DynamicVertex {
  Vec3 position;
  uint32_t rgba;  // r in the lowest byte
  Vec2 uv;
};

uint32_t PackColor(const Color& c);     // to the byte order of DynamicVertex::rgba
Color UnpackColor(uint32_t rgba);

enum class DrawItemKind : uint8_t { Mesh, Dynamic };

struct DrawItem {
  DrawItemKind kind = DrawItemKind::Dynamic;
  ShaderKind shader = ShaderKind::VertexColor;
  BlendMode blend = BlendMode::Alpha;
  int drawOrder = 0;
  int depthRank = 0;         // index of drawOrder among the view's distinct draw orders
  uint32_t materialId = 0;
  glm::mat4 mvp{1};          // local (mesh) or world (dynamic) to clip space
  glm::mat3 normalMatrix{1}; // local normals to world (Lit meshes)
  Color color = Color::White();
  Color colorConstant = Color::White();
  const Mesh* mesh = nullptr;        // Mesh items
  const Texture* texture = nullptr;  // Textured items; none samples white
  // Dynamic items: indices [firstIndex, firstIndex + indexCount) of DrawList::indices, relative
  // to vertex firstVertex of DrawList::vertices (16-bit indices: ES 2 guarantees no more).
  uint32_t firstVertex = 0, vertexCount = 0;
  uint32_t firstIndex = 0, indexCount = 0;
};

enum class ClearMode : uint8_t { SolidColor, DepthOnly, Nothing };

struct DrawView {
  int x = 0, y = 0, width = 0, height = 0;  // viewport in target pixels, bottom-left origin
  ClearMode clear = ClearMode::SolidColor;
  Color background = Color::Black();
  bool depthTest = true;                    // false for the screen overlay
  Vec3 toLight{0, 0, -1};                   // unit vector towards the light, world
  size_t firstItem = 0, itemCount = 0;
};

struct DrawList {
  int targetWidth = 0, targetHeight = 0;  // pixels
  std::vector<DrawView> views;
  std::vector<DrawItem> items;
  std::vector<DynamicVertex> vertices;
  std::vector<uint16_t> indices;

  void Clear() {
    views.clear();
    items.clear();
    vertices.clear();
    indices.clear();
  }
};
