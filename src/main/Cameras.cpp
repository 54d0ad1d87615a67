#include "main/Cameras.h"

#include <cmath>

#include "game/GameManager.h"
#include "match/FollowTarget.h"
#include "match/Playground.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Scene.h"
#include "platform/ui/UISystem.h"
#include "ui/UIManager.h"

namespace {
constexpr float kBackgroundDepth = 500;   // camera-local z: behind everything, inside the far plane
constexpr float kBackgroundSide = 18;     // arena units at scale 1: covers a 16:9 view at any zoom
constexpr float kGameplaySize = 15;       // the match's first orthographic size
const Color kBackgroundTopShade{1.0f, 1.0f, 1.0f, 1}, kBackgroundBottomShade{0.78f, 0.80f, 0.84f, 1};

// The view direction and screen-up of a camera turned by kTilt about x.
Quat Tilt() { return glm::angleAxis(glm::radians(Cameras::kTilt), Vec3(1, 0, 0)); }
Vec3 Forward() { return Tilt() * Vec3(0, 0, 1); }
Vec3 Up() { return Tilt() * Vec3(0, 1, 0); }

// The game's cameras draw every layer but the user interface's, which its own camera draws,
// and the end screen's copy of a territory, which only the end screen's camera draws.
constexpr uint32_t kWorldLayers = ~((1u << UISystem::kLayer) | (1u << UIManager::kEndZoneLayer));

GameObject* AddBackground(Scene& scene, GameObject& camera, float scale) {
  GameObject* bg = scene.CreateObject("Background", &camera.transform());
  bg->transform().localPosition = {0, 0, kBackgroundDepth};
  bg->transform().localScale = Vec3(scale);
  auto mesh = std::make_shared<Mesh>();
  const float h = kBackgroundSide * 0.5f;
  mesh->SetVertices({{-h, -h, 0}, {h, -h, 0}, {h, h, 0}, {-h, h, 0}});
  mesh->SetColors({kBackgroundBottomShade, kBackgroundBottomShade, kBackgroundTopShade, kBackgroundTopShade});
  mesh->SetTriangles({0, 1, 2, 0, 2, 3});
  mesh->RecalculateBounds();
  auto* r = bg->AddComponent<MeshRenderer>(mesh);
  r->drawOrder = Cameras::kBackgroundDrawOrder;
  r->material = Cameras::BackgroundMaterial();
  return bg;
}
}  // namespace

namespace Cameras {
Vec3 OffsetFor(float orthographicSize, float heightFraction) {
  // The focus sits (fraction - 0.5) of the view height from the middle: move the camera along
  // its screen-up by the opposite amount.
  return -kViewDistance * Forward() + (0.5f - heightFraction) * 2 * orthographicSize * Up();
}

const std::shared_ptr<Material>& BackgroundMaterial() {
  static const std::shared_ptr<Material> material = [] {
    auto m = std::make_shared<Material>(ShaderKind::Lit, Color{0.33f, 0.55f, 0.78f, 1});
    m->colorConstant = m->color;
    return m;
  }();
  return material;
}

GameObject* MakeGameplayCamera(Scene& scene) {
  GameObject* o = scene.CreateObject("GameplayCamera");
  o->tag = "MainCamera";
  auto* camera = o->AddComponent<Camera>();
  camera->orthographicSize = kGameplaySize;
  camera->cullingMask = kWorldLayers;
  o->transform().Rotate({kTilt, 0, 0});
  o->AddComponent<CameraFraming>();  // before the follow: it sets the offset the follow applies
  o->AddComponent<FollowTarget>()->offset = OffsetFor(kGameplaySize, 0.38f);
  // The game controller's zoom scales the background to size × 4.5 / 20.
  AddBackground(scene, *o, kGameplaySize * 4.5f / 20.0f);
  return o;
}

GameObject* MakeHomeCamera(Scene& scene) {
  GameObject* o = scene.CreateObject("HomeCamera");
  o->tag = "MainCamera";
  auto* camera = o->AddComponent<Camera>();
  camera->orthographicSize = 42;
  camera->cullingMask = kWorldLayers;
  o->transform().Rotate({kTilt, 0, 0});
  o->AddComponent<HomeCameraDrift>();
  AddBackground(scene, *o, 42 * 4.5f / 20.0f);
  return o;
}
}  // namespace Cameras

void CameraFraming::Awake() { _camera = gameObject().GetComponent<Camera>(); }

void CameraFraming::LateUpdate() {
  if (!_camera) return;
  if (auto* follow = gameObject().GetComponent<FollowTarget>())
    follow->offset = Cameras::OffsetFor(_camera->orthographicSize, heightFraction);
}

void HomeCameraDrift::Awake() { _camera = gameObject().GetComponent<Camera>(); }

void HomeCameraDrift::LateUpdate() {
  const float radius = Playground::Instance ? Playground::Instance->Radius() : 100.0f;
  const float size = radius * sizePerRadius;
  if (_camera) _camera->orthographicSize = size;
  const float turn = float(Time::unscaledTime) / periodSeconds * 6.2831853f;
  const Vec3 focus(radius * driftPerRadius * std::cos(turn), radius * driftPerRadius * std::sin(turn), 0);
  transform().SetPosition(focus + Cameras::OffsetFor(size, 0.5f));
  if (Transform* bg = transform().Find("Background")) bg->localScale = Vec3(size * 4.5f / 20.0f);
}

void CameraDirector::Show(GameObject* o, bool shown) {
  if (!o) return;
  if (auto* camera = o->GetComponent<Camera>(); camera && camera->enabled() != shown) camera->SetEnabled(shown);
  if (Transform* bg = o->transform().Find("Background"); bg && bg->gameObject().activeSelf() != shown)
    bg->gameObject().SetActive(shown);
}

void CameraDirector::LateUpdate() {
  GameManager* game = GameManager::api();
  const bool match = game && game->isPLaying;
  if (match == _match && !_first) return;
  _first = false;
  _match = match;
  Show(gameplay.get(), match);
  Show(home.get(), !match);
}
