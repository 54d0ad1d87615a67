/*
 * Scatters small coloured marks over the arena's ground and keeps them in a single mesh.
 * LateUpdate watches the outline, the radius and the look, and calls Rebuild when one of them
 * differs from the last build. Rebuild walks a grid over the arena, draws each cell's random
 * numbers from its own seed, and lets a Painter collect the shapes before they go to the mesh.
 */
#include "main/GroundDecor.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "geometry/MeshUtils.h"
#include "main/Environments.h"
#include "match/Playground.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Scene.h"

namespace {
constexpr float kTwoPi = 6.28318530718f;
constexpr float kDepth = 0;  // on the plane: the draw order puts it over the ground

// splitmix64 over the cell: the same marks in the same places every run.
uint64_t Mix(uint64_t z) {
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}
struct CellRandom {
  uint64_t state;
  float Next() {
    state += 0x9E3779B97F4A7C15ull;
    // Keeps the top 24 bits, which a float holds exactly, so the result is at least 0 and always
    // below 1.
    return float(Mix(state) >> 40) / float(1ull << 24);
  }
};

struct Painter {
  std::vector<Vec3> vertices;
  std::vector<Color> colors;
  std::vector<uint32_t> triangles;

  uint32_t Add(Vec2 p, Color c) {
    vertices.emplace_back(p, kDepth);
    colors.push_back(c);
    return uint32_t(vertices.size() - 1);
  }
  void Triangle(Vec2 a, Vec2 b, Vec2 c, Color color) {
    const uint32_t i = Add(a, color);
    Add(b, color);
    Add(c, color);
    triangles.insert(triangles.end(), {i, i + 1, i + 2});
  }
  // A fan around a centre vertex. With 5 sides the last triangle joins rim points 5 and 1, which
  // the modulo provides. The radius counts separately for x and y, so unequal values give an
  // ellipse; turn shifts the corners along it but does not tilt its axes.
  void Disc(Vec2 centre, Vec2 radius, int sides, float turn, Color color) {
    const uint32_t mid = Add(centre, color);
    for (int k = 0; k < sides; ++k) {
      const float a = turn + kTwoPi * float(k) / float(sides);
      Add(centre + Vec2(std::cos(a), std::sin(a)) * radius, color);
    }
    for (int k = 0; k < sides; ++k)
      triangles.insert(triangles.end(), {mid, mid + 1 + uint32_t(k), mid + 1 + uint32_t((k + 1) % sides)});
  }
  // A thin crescent: a ripple in the sand.
  void Arc(Vec2 centre, float radius, float width, float from, float span, Color color) {
    constexpr int kSteps = 5;
    uint32_t prevIn = 0, prevOut = 0;
    for (int k = 0; k <= kSteps; ++k) {
      const float a = from + span * float(k) / kSteps;
      // The sine swells the band in the middle and thins it at both ends; the extra 0.01 keeps the
      // ends from closing to a point. The width counts to each side of the radius.
      const float w = width * std::sin(3.1415926f * float(k) / kSteps) + 0.01f;
      const Vec2 dir(std::cos(a), std::sin(a));
      const uint32_t in = Add(centre + dir * (radius - w), color), out = Add(centre + dir * (radius + w), color);
      if (k > 0) triangles.insert(triangles.end(), {prevIn, prevOut, out, prevIn, out, in});
      prevIn = in;
      prevOut = out;
    }
  }
};

// Three blades fan out 0.45 radians apart, the outer two at three quarters of the length. The
// angle is measured from straight up, hence sine for x and cosine for y.
void Tuft(Painter& p, Vec2 at, float size, float turn, Color c) {
  for (int blade = -1; blade <= 1; ++blade) {
    const float a = turn + 0.45f * float(blade);
    const Vec2 tip = at + Vec2(std::sin(a), std::cos(a)) * size * (blade == 0 ? 1.0f : 0.75f);
    const Vec2 side(std::cos(a) * size * 0.12f, -std::sin(a) * size * 0.12f);
    p.Triangle(at - side, at + side, tip, c);
  }
}
}  // namespace

void GroundDecor::Awake() {
  _renderer = gameObject().GetComponent<MeshRenderer>();
  _mesh = std::make_shared<Mesh>();
  if (_renderer) _renderer->mesh = _mesh;
}

void GroundDecor::LateUpdate() {
  const Playground* arena = Playground::Instance;
  if (!arena) return;
  const std::string& look = Environments::Current().name;
  // Rebuilding covers the whole arena, so it is skipped while the point count, radius and look all
  // match the last build.
  if (arena->zonePoints().size() == _outlineSize && arena->Radius() == _radius && look == _look) return;
  _outlineSize = arena->zonePoints().size();
  _radius = arena->Radius();
  _look = look;
  Rebuild();
}

void GroundDecor::Rebuild() {
  const Playground& arena = *Playground::Instance;
  const std::vector<Vec2>& outline = arena.zonePoints();
  const EnvironmentLook& look = Environments::Current();
  Painter p;
  _marks = 0;
  if (outline.size() >= 3 && !look.decor.empty()) {
    // Tests the spot and four points edgeMargin away from it, so a mark near the border is dropped
    // instead of hanging over the edge.
    auto inside = [&](Vec2 q) {
      for (Vec2 d : {Vec2(0), Vec2(edgeMargin, 0), Vec2(-edgeMargin, 0), Vec2(0, edgeMargin), Vec2(0, -edgeMargin)})
        if (!MeshUtils::IsPointInside(q + d, outline)) return false;
      return true;
    };
    // Rounds outwards so that the cells cover the whole bounding box. With a cell of 4 and x from
    // -7 to 7, the cells run from -2 to 1.
    const int x0 = int(std::floor(arena.minX / cellSize)), x1 = int(std::ceil(arena.maxX / cellSize));
    const int y0 = int(std::floor(arena.minY / cellSize)), y1 = int(std::ceil(arena.maxY / cellSize));
    for (int cy = y0; cy < y1; ++cy)
      for (int cx = x0; cx < x1; ++cx) {
        // Seeding by cell means a growing arena adds marks without moving those already there. The
        // cast to 32 bits first keeps a negative cy from spilling into the half that holds cx.
        CellRandom r{Mix(uint64_t(uint32_t(cx)) << 32 ^ uint64_t(uint32_t(cy)) ^ 0xD3C0ull)};
        if (r.Next() < 0.3f) continue;  // leave some cells bare so no grid shows
        const Vec2 at((float(cx) + r.Next()) * cellSize, (float(cy) + r.Next()) * cellSize);
        if (!inside(at)) continue;
        // With four colours a draw of 0.8 gives 3.2, so index 3, which is the accent. The modulo
        // keeps the index in range even if the product rounds up.
        const size_t pick = size_t(r.Next() * float(look.decor.size())) % look.decor.size();
        const Color c = look.decor[pick];
        // The turn stays within 0.4 radians either way, and the size runs from 0.35 to just under
        // 0.8.
        const float turn = (r.Next() - 0.5f) * 0.8f, size = 0.35f + 0.45f * r.Next();
        const bool accent = pick + 1 == look.decor.size();  // the last colour is for small accents
        if (look.name == "meadow") {
          if (accent || r.Next() < 0.15f) p.Disc(at, Vec2(0.16f), 5, turn, c);
          else Tuft(p, at, size + 0.2f, turn, c);
        } else if (look.name == "desert") {
          // The ripple's circle is centred 2 units above the spot with radius 2, and its span of
          // 0.9 is centred on straight down, so the middle of the arc lies on the spot.
          if (accent) p.Disc(at, Vec2(0.22f, 0.16f) * (0.6f + size), 6, turn, c);
          else p.Arc(at + Vec2(0, 2.0f), 2.0f, 0.07f + 0.05f * size, -1.5708f - 0.45f, 0.9f, c);
        } else {
          if (accent) p.Disc(at, Vec2(0.1f), 4, 0.785f, c);
          else p.Disc(at, Vec2(0.7f, 0.42f) * (0.4f + size), 7, turn, c);
        }
        ++_marks;
      }
  }
  // Reached even when nothing was painted, so marks of an earlier look or outline disappear.
  _mesh->Clear();
  _mesh->SetVertices(std::move(p.vertices));
  _mesh->SetColors(std::move(p.colors));
  _mesh->SetTriangles(std::move(p.triangles));
  _mesh->RecalculateBounds();
}

GameObject* MakeGroundDecor(Scene& scene) {
  GameObject* o = scene.CreateObject("GroundDecor");
  auto* r = o->AddComponent<MeshRenderer>();
  r->drawOrder = GroundDecor::kDrawOrder;
  r->material = std::make_shared<Material>(ShaderKind::Lit, Color::White());
  r->material->colorConstant = Color::White();
  // Added after the renderer, because Awake looks the renderer up and gives it the mesh.
  o->AddComponent<GroundDecor>();
  return o;
}
