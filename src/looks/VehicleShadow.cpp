#include "looks/VehicleShadow.h"

#include <algorithm>

#include "looks/Effects.h"
#include "match/Player.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Scene.h"

namespace {
const Vec2 kSize{2.6f, 3.4f};      // arena units: the soft edge reaches past the car
const Color kShade{0.05f, 0.08f, 0.12f, 1};
constexpr float kAboveGround = -0.01f;  // just in front of the plane, under everything standing on it
}  // namespace

void VehicleShadow::Awake() { _sprite = gameObject().GetComponent<SpriteRenderer>(); }

void VehicleShadow::LateUpdate() {
  Transform* vehicle = transform().parent();
  if (!vehicle || !_sprite) return;
  // No car shown (the human's before its drop-in), no shadow.
  const Player* owner = vehicle->gameObject().GetComponent<Player>();
  _sprite->visible = !owner || !owner->Skin || owner->Skin->activeInHierarchy();
  const Vec3 at = vehicle->position();
  const float height = std::clamp(-at.z / fadeHeight, 0.0f, 1.0f);
  transform().SetPosition({at.x, at.y, kAboveGround});
  transform().localScale = Vec3(1 - 0.5f * height, 1 - 0.5f * height, 1);
  _sprite->color = {kShade.r, kShade.g, kShade.b, alpha * (1 - 0.4f * height)};
}

GameObject* MakeVehicleShadow(Scene& scene, Transform& vehicle) {
  GameObject* o = scene.CreateObject("VehicleShadow", &vehicle);
  auto* sprite = o->AddComponent<SpriteRenderer>();
  sprite->size = kSize;
  sprite->material = Effects::PuffMaterial();
  sprite->drawOrder = Effects::kGroundDrawOrder;
  o->AddComponent<VehicleShadow>();
  return o;
}
