// Physics2D: queries on the current scene's 2D physics (Scene::Current()).
//
// - Layer masks have bit n set for layer n; the default takes every layer. Layers are read
//   from the objects when the query runs, so moving a collider to another layer and querying
//   that layer at once works (the cut moves a territory to layer 31 for its line queries).
// - Triggers and solids are both seen. Points and sizes changed this frame are seen; moved
//   transforms are seen after the next physics step, or after SyncTransforms.
// - Hits and lists come in a fixed order: by distance, then by creation order.
#pragma once

#include <cstdint>
#include <limits>
#include <vector>

#include "platform/core/Math.h"

class Collider2D;

struct RaycastHit2D {
  Collider2D* collider = nullptr;
  Vec2 point{0, 0};
  Vec2 normal{0, 0};   // unit, facing back along the cast
  float distance = 0;  // arena units from the cast's start
  float fraction = 0;  // along the cast, 0 at its start
  explicit operator bool() const { return collider != nullptr; }
};

class Physics2D {
public:
  static constexpr uint32_t AllLayers = 0xFFFFFFFFu;

  // The segment start-end: a start inside a collider is a hit there (distance 0); otherwise
  // the first crossing of a collider's boundary. No hit: collider is null.
  static RaycastHit2D Linecast(Vec2 start, Vec2 end, uint32_t layerMask = AllLayers);
  // Every collider that the ray meets within `distance`, one hit each (the first), nearest
  // first; colliders holding the origin come first, at distance 0.
  static std::vector<RaycastHit2D> RaycastAll(Vec2 origin, Vec2 direction,
                                              float distance = std::numeric_limits<float>::infinity(),
                                              uint32_t layerMask = AllLayers);
  static void RaycastAll(Vec2 origin, Vec2 direction, float distance, uint32_t layerMask,
                         std::vector<RaycastHit2D>& out);  // fills a kept buffer
  // Every collider whose shape shares area with the circle, in creation order.
  static std::vector<Collider2D*> OverlapCircleAll(Vec2 center, float radius, uint32_t layerMask = AllLayers);
  // The first collider (creation order) that holds the point, or null.
  static Collider2D* OverlapPoint(Vec2 point, uint32_t layerMask = AllLayers);
  static void SyncTransforms();
};
