// MeshData: the flat arrays of one triangle mesh, as the renderer uploads them.
//
// A zone mesh lies in the plane z = 0 and faces −z (towards the tilted game camera).
// Sub-meshes are ranges of `indices`: sub-mesh k starts at subMeshStarts[k] and ends where
// the next starts (the last at indices.size()); with no starts the whole list is one sub-mesh.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Math.h"

struct MeshData {
  std::vector<Vec3> vertices;        // arena units
  std::vector<Vec3> normals;         // unit length, one per vertex
  std::vector<Vec2> uvs;             // one per vertex
  std::vector<glm::vec4> tangents;   // xyz along +u, w the bitangent sign
  std::vector<uint32_t> indices;     // triangles, three indices each
  std::vector<uint32_t> subMeshStarts;
  Vec3 boundsMin{0.0f};              // axis-aligned bounds of the vertices
  Vec3 boundsMax{0.0f};

  void Clear() {  // keeps the capacity for the next rebuild
    vertices.clear();
    normals.clear();
    uvs.clear();
    tangents.clear();
    indices.clear();
    subMeshStarts.clear();
    boundsMin = boundsMax = Vec3(0.0f);
  }
};
