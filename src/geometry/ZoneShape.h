// ZoneShape: the geometry one territory (the Zone component) owns: its outline, the mesh built
// from it, and where its owner left it.
//
// The Zone component holds one ZoneShape and stays a thin shell: it forwards creation, exit
// bookkeeping, captures (ZoneCapture.h) and lost ground (CapturedGround.h) here, then uploads
// `mesh` and sets its polygon collider's points to `zonePoints` whenever `revision` changed.
// Everything here is plain data on the frame thread; the zone object sits at the arena origin,
// so outline coordinates are arena coordinates (arena units).
//
// Invariant: a rebuilt outline has at least 3 finite points. A rebuild that would break it is
// refused with a "ZONE" log line and the zone keeps its previous outline and mesh.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "geometry/MeshData.h"
#include "platform/core/Math.h"

struct ZoneShape {
  std::vector<Vec2> zonePoints;     // the outline, implicitly closed, either winding
  int _indexExit = -1;              // outline vertex nearest to where the owner last left; −1 unset
  int _indexEnter = -1;             // outline vertex nearest to where the owner came back
  Vec3 _playerExitPosition{0.0f};   // that exit vertex (z = 0) while the owner is out; (0, 0, 0) at home
  bool IsDestroyed = false;         // set by the zone's death: captures and cuts leave it alone
  MeshData mesh;                    // triangles of zonePoints, z = 0, facing −z, uv = xy / 75
  uint32_t revision = 0;            // bumped by every rebuild of zonePoints and mesh

  // Rebuilds from the candidate with the larger shoelace area (the first on a tie) and returns
  // 1 or 2 for the one chosen. An empty first candidate changes nothing.
  int GenerateZoneMesh(std::span<const Vec2> vertices2DShort, std::span<const Vec2> vertices2DLong);
  void GenerateZoneMesh(std::span<const Vec2> vertices) { GenerateZoneMesh(vertices, {}); }

  void SetIndexExit(Vec3 position);          // nearest vertex (lowest index on ties); empty outline: unchanged
  void SetPlayerExitPosition(Vec3 position); // the owner leaves: exit index and exit vertex
  void ReinitPlayerExitPosition();           // the owner is home: −1 and (0, 0, 0)
  bool IsOwnerHome() const;                  // _playerExitPosition reads as (0, 0, 0)
  float GetMeshArea() const;                 // area of the mesh's triangles, arena units²
};

// The first outline of a zone without a recorded shape: a counter-clockwise circle round
// `offset`. Its vertex count comes from `templateRadius` (the Radius the zone held before
// creation, 10 by default: 126 vertices), its size from `radius`. Vertex k lies at
// (k + 1)·s turns with s = 0.08 / templateRadius, so for the default the last vertex falls on
// the first. A template radius that is not a positive number is logged and read as 10.
void MakeZoneCircle(Vec2 offset, float radius, float templateRadius, std::vector<Vec2>& out);

// Index of the point nearest to `position` (the lowest on ties); an empty list gives 0.
int GetNearestIndex(std::span<const Vec2> points, Vec2 position);

// Mesh of an outline as a zone draws it: vertices (x, y, 0), ear-clipped triangles turned to
// face −z, normals (0, 0, −1), uv = (x, y) / 75, tangents along +x, bounds. Reuses `mesh`'s
// buffers.
void BuildZoneMesh(std::span<const Vec2> outline, MeshData& mesh);
