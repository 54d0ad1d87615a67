/*
 * Holds geometry and derives normals, bounds and tangents from it. Setters replace one array and
 * raise the version without touching the others, so derived data stays old until its Recalculate
 * method runs. Normals need vertices and triangles in place; tangents need those plus uv and unit
 * normals, so they come last. Normals and tangents skip triangles with bad indices, whereas
 * IsValid rejects the whole mesh.
 */
#include "platform/render/Mesh.h"

#include <atomic>

namespace {
uint64_t NextMeshId() {
  static std::atomic<uint64_t> next{1};
  return next++;
}
}  // namespace

Mesh::Mesh() : _id(NextMeshId()) {}

// _version and _life take their default initialisers, so the copy has its own life token and a
// cache does not tie its entry to the source mesh.
Mesh::Mesh(const Mesh& o)
    : _id(NextMeshId()),
      _vertices(o._vertices),
      _normals(o._normals),
      _tangents(o._tangents),
      _uv(o._uv),
      _colors(o._colors),
      _triangles(o._triangles),
      _bounds(o._bounds) {}

void Mesh::Clear() {
  _vertices.clear();
  _normals.clear();
  _tangents.clear();
  _uv.clear();
  _colors.clear();
  _triangles.clear();
  _bounds = {};
  ++_version;
}

void Mesh::SetVertices(std::vector<Vec3> v) {
  _vertices = std::move(v);
  ++_version;
}
void Mesh::SetNormals(std::vector<Vec3> n) {
  _normals = std::move(n);
  ++_version;
}
void Mesh::SetUV(std::vector<Vec2> uv) {
  _uv = std::move(uv);
  ++_version;
}
void Mesh::SetColors(std::vector<Color> c) {
  _colors = std::move(c);
  ++_version;
}
void Mesh::SetTriangles(std::vector<uint32_t> t) {
  _triangles = std::move(t);
  ++_version;
}

void Mesh::RecalculateNormals() {
  _normals.assign(_vertices.size(), Vec3(0));
  const size_t n = _vertices.size();
  for (size_t i = 0; i + 2 < _triangles.size(); i += 3) {
    const uint32_t a = _triangles[i], b = _triangles[i + 1], c = _triangles[i + 2];
    if (a >= n || b >= n || c >= n) continue;
    // Unnormalised: a larger triangle weighs more in the vertex normal.
    const Vec3 face = glm::cross(_vertices[b] - _vertices[a], _vertices[c] - _vertices[a]);
    _normals[a] += face;
    _normals[b] += face;
    _normals[c] += face;
  }
  for (Vec3& v : _normals) {
    const float len = glm::length(v);
    // Vertices without a usable face keep a zero normal; dividing by a zero length would give NaN.
    v = len > 0 ? v / len : Vec3(0);
  }
  ++_version;
}

void Mesh::RecalculateBounds() {
  if (_vertices.empty()) {
    _bounds = {};
  } else {
    Vec3 lo = _vertices[0], hi = _vertices[0];
    for (const Vec3& v : _vertices) {
      lo = glm::min(lo, v);
      hi = glm::max(hi, v);
    }
    _bounds.center = (lo + hi) * 0.5f;
    _bounds.extents = (hi - lo) * 0.5f;
  }
  ++_version;
}

void Mesh::RecalculateTangents() {
  const size_t n = _vertices.size();
  _tangents.assign(n, glm::vec4(1, 0, 0, 1));
  if (_uv.size() != n || _normals.size() != n) return;
  std::vector<Vec3> tan(n, Vec3(0)), bitan(n, Vec3(0));
  for (size_t i = 0; i + 2 < _triangles.size(); i += 3) {
    const uint32_t a = _triangles[i], b = _triangles[i + 1], c = _triangles[i + 2];
    if (a >= n || b >= n || c >= n) continue;
    const Vec3 e1 = _vertices[b] - _vertices[a], e2 = _vertices[c] - _vertices[a];
    const Vec2 d1 = _uv[b] - _uv[a], d2 = _uv[c] - _uv[a];
    const float det = d1.x * d2.y - d2.x * d1.y;
    // The triangle's uv has no area, so it defines no tangent direction.
    if (det == 0) continue;
    const float r = 1.0f / det;
    // Solves e1 = t * d1.x + bt * d1.y and the same for e2. With e1 = (2, 0, 0), e2 = (0, 2, 0),
    // d1 = (1, 0) and d2 = (0, 1), det is 1, t is (2, 0, 0) and bt is (0, 2, 0).
    const Vec3 t = (e1 * d2.y - e2 * d1.y) * r;
    const Vec3 bt = (e2 * d1.x - e1 * d2.x) * r;
    for (uint32_t k : {a, b, c}) {
      tan[k] += t;
      bitan[k] += bt;
    }
  }
  for (size_t i = 0; i < n; ++i) {
    const Vec3& nm = _normals[i];
    Vec3 t = tan[i] - nm * glm::dot(nm, tan[i]);  // Gram-Schmidt against the normal
    const float len = glm::length(t);
    // No usable direction was gathered, so the default (1, 0, 0, 1) stays.
    if (len == 0) continue;
    t /= len;
    // -1 marks mirrored uv, where cross(normal, tangent) points against the accumulated bitangent.
    const float w = glm::dot(glm::cross(nm, t), bitan[i]) < 0 ? -1.0f : 1.0f;
    _tangents[i] = glm::vec4(t, w);
  }
  ++_version;
}

bool Mesh::IsValid() const {
  const size_t n = _vertices.size();
  auto fits = [n](size_t size) { return size == 0 || size == n; };
  if (!fits(_normals.size()) || !fits(_uv.size()) || !fits(_colors.size())) return false;
  if (_triangles.size() % 3 != 0) return false;
  for (uint32_t i : _triangles)
    if (i >= n) return false;
  return true;
}
