// Mesh: triangles to draw, kept as flat arrays of plain values (positions in local arena
// units). Renderers share a mesh through shared_ptr. Every change bumps version(), and a
// backend re-uploads the mesh only when the version it holds is older.
//
// - Attribute arrays other than vertices are optional: empty, or one entry per vertex.
// - Triangles are three vertex indices each; winding is free (nothing is culled).
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Math.h"

// Axis-aligned box, in the mesh's local units.
struct Bounds {
  Vec3 center{0, 0, 0};
  Vec3 extents{0, 0, 0};  // half the size along each axis

  Vec3 min() const { return center - extents; }
  Vec3 max() const { return center + extents; }
  Vec3 size() const { return extents * 2.0f; }
};

class Mesh {
public:
  Mesh();
  Mesh(const Mesh& other);             // a copy is a new mesh: its own id, version 1
  Mesh& operator=(const Mesh&) = delete;

  uint64_t id() const { return _id; }           // unique in the process, never reused
  uint32_t version() const { return _version; } // bumped by every change
  std::weak_ptr<const bool> life() const { return _life; }  // expires with the mesh

  const std::vector<Vec3>& vertices() const { return _vertices; }
  const std::vector<Vec3>& normals() const { return _normals; }
  const std::vector<glm::vec4>& tangents() const { return _tangents; }  // w: handedness
  const std::vector<Vec2>& uv() const { return _uv; }
  const std::vector<Color>& colors() const { return _colors; }
  const std::vector<uint32_t>& triangles() const { return _triangles; }
  const Bounds& bounds() const { return _bounds; }
  size_t vertexCount() const { return _vertices.size(); }

  void Clear();  // every array emptied, bounds zeroed
  void SetVertices(std::vector<Vec3> vertices);
  void SetNormals(std::vector<Vec3> normals);
  void SetUV(std::vector<Vec2> uv);
  void SetColors(std::vector<Color> colors);
  void SetTriangles(std::vector<uint32_t> triangles);
  void RecalculateNormals();   // area-weighted face normals, cross(b - a, c - a) per triangle
  void RecalculateBounds();
  void RecalculateTangents();  // from uv; needs normals and uv
  void MarkChanged() { ++_version; }  // after editing through the mutable accessors below

  std::vector<Vec3>& mutableVertices() { return _vertices; }  // call MarkChanged after
  std::vector<uint32_t>& mutableTriangles() { return _triangles; }

  // Index out of range, a triangle list not a multiple of 3, or an attribute array whose
  // length is neither 0 nor the vertex count. Backends skip such a mesh with a log line.
  bool IsValid() const;

private:
  uint64_t _id;
  uint32_t _version = 1;
  std::shared_ptr<const bool> _life = std::make_shared<const bool>(true);
  std::vector<Vec3> _vertices;
  std::vector<Vec3> _normals;
  std::vector<glm::vec4> _tangents;
  std::vector<Vec2> _uv;
  std::vector<Color> _colors;
  std::vector<uint32_t> _triangles;
  Bounds _bounds;
};
