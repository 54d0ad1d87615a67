/*
 * Runs each query on the current scene's physics world and turns the collider ids it returns into
 * collider pointers. The layer filter is handed to the world, so colliders on other layers are
 * rejected during the search. Without a current scene, queries return an empty result and
 * SyncTransforms does nothing.
 */
#include "platform/physics/Physics2D.h"

#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace {
PhysicsSystem* Current() {
  Scene* scene = Scene::Current();
  return scene ? &scene->System<PhysicsSystem>() : nullptr;
}

// Keeps live colliders on the mask's layers, reading each layer from its object now.
struct LiveInLayers {
  const PhysicsSystem& system;
  uint32_t mask;
  bool operator()(int id) const {
    const Collider2D* c = system.ColliderOf(id);
    // The null check comes first, as the layer is read through the collider. The & 31 keeps the
    // shift within the mask's 32 bits: layer 31 tests the top bit, and layer 33 would test bit 1.
    return c && ((mask >> (unsigned(c->gameObject().layer) & 31u)) & 1u);
  }
};

RaycastHit2D ToHit(const PhysicsSystem& system, const RayHit& h) {
  return {system.ColliderOf(h.collider), h.point, h.normal, h.distance, h.fraction};
}
}  // namespace

RaycastHit2D Physics2D::Linecast(Vec2 start, Vec2 end, uint32_t layerMask) {
  PhysicsSystem* system = Current();
  if (!system) return {};
  RayHit hit;
  if (!system->world().Linecast(start, end, LiveInLayers{*system, layerMask}, hit)) return {};
  return ToHit(*system, hit);
}

void Physics2D::RaycastAll(Vec2 origin, Vec2 direction, float distance, uint32_t layerMask,
                           std::vector<RaycastHit2D>& out) {
  // Cleared before the scene check, so a kept buffer never shows hits from an earlier call.
  out.clear();
  PhysicsSystem* system = Current();
  if (!system) return;
  static std::vector<RayHit> hits;  // frame thread only
  system->world().RaycastAll(origin, direction, distance, LiveInLayers{*system, layerMask}, hits);
  for (const RayHit& h : hits) out.push_back(ToHit(*system, h));
}

std::vector<RaycastHit2D> Physics2D::RaycastAll(Vec2 origin, Vec2 direction, float distance, uint32_t layerMask) {
  std::vector<RaycastHit2D> out;
  RaycastAll(origin, direction, distance, layerMask, out);
  return out;
}

std::vector<Collider2D*> Physics2D::OverlapCircleAll(Vec2 center, float radius, uint32_t layerMask) {
  std::vector<Collider2D*> out;
  PhysicsSystem* system = Current();
  if (!system) return out;
  // Reused between calls to save allocations, so this too belongs to the frame thread; the caller
  // gets its own list of pointers.
  static std::vector<int> ids;
  system->world().OverlapCircle(center, radius, LiveInLayers{*system, layerMask}, ids);
  for (int id : ids) out.push_back(system->ColliderOf(id));
  return out;
}

Collider2D* Physics2D::OverlapPoint(Vec2 point, uint32_t layerMask) {
  PhysicsSystem* system = Current();
  if (!system) return nullptr;
  static std::vector<int> ids;
  // A point is a circle of radius 0. The ids come in creation order, so the front one is the
  // oldest collider that holds it.
  system->world().OverlapCircle(point, 0, LiveInLayers{*system, layerMask}, ids);
  return ids.empty() ? nullptr : system->ColliderOf(ids.front());
}

void Physics2D::SyncTransforms() {
  if (PhysicsSystem* system = Current()) system->SyncTransforms();
}
