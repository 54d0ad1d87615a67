#include "main/GameScene.h"

#include "bots/IA.h"
#include "bots/NameManager.h"
#include "game/GameManager.h"
#include "match/ColorManager.h"
#include "match/FollowTarget.h"
#include "match/Playground.h"
#include "match/Player.h"
#include "match/PoolManager.h"
#include "match/Zone.h"
#include "match/ZoneManager.h"
#include "platform/input/Joystick.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/PolygonCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Scene.h"

namespace {
// Authored values of the participant template.
constexpr float kBodyRadius = 0.6f;    // arena units
constexpr float kTrailWidth = 1.0f;    // arena units
constexpr float kTrailAlpha = 0.5f;    // trails are half transparent in the owner's colour
constexpr float kCameraTilt = -30.0f;  // degrees about x: the ground's thickness shows below it
const Vec3 kCameraOffset{0, -26, -45};

GameObject* MakeZone(Scene& scene) {
  GameObject* zone = scene.CreateObject("Zone");
  zone->AddComponent<MeshRenderer>();
  zone->AddComponent<Zone>();
  return zone;
}

GameObject* MakePlayer(Scene& scene) {
  GameObject* player = scene.CreateObject("Player");
  player->AddComponent<Rigidbody2D>();
  player->AddComponent<CircleCollider2D>()->SetRadius(kBodyRadius);
  for (const char* name : {"Trail", "BurningTrail"}) {
    GameObject* line = scene.CreateObject(name, &player->transform());
    auto* r = line->AddComponent<LineRenderer>();
    r->SetWidth(kTrailWidth);
    r->SetColor(Color{1, 1, 1, kTrailAlpha});
  }
  player->AddComponent<IA>();  // before the participant: it steers to this frame's target
  player->AddComponent<Player>();
  return player;
}
}  // namespace

GameSceneRefs BuildGameScene(Scene& scene) {
  GameSceneRefs refs;
  scene.Load([&](Scene& s) {
    // The registry comes before the game controller: the controller's creation step asks it.
    refs.managers = s.CreateObject("GameManagers");
    auto* registry = refs.managers->AddComponent<ZoneManager>();
    registry->zoneTemplate = MakeZone;
    registry->playerTemplate = MakePlayer;
    refs.managers->AddComponent<ColorManager>();
    refs.managers->AddComponent<NameManager>();
    refs.managers->AddComponent<PoolManager>();

    refs.arena = s.CreateObject("Playground");
    refs.arena->tag = "DeathCollider";
    refs.arena->AddComponent<MeshRenderer>();
    refs.arena->AddComponent<PolygonCollider2D>();
    refs.arena->AddComponent<Playground>();

    refs.camera = s.CreateObject("GameplayCamera");
    refs.camera->tag = "MainCamera";
    auto* camera = refs.camera->AddComponent<Camera>();
    camera->orthographicSize = 15;
    refs.camera->transform().Rotate({kCameraTilt, 0, 0});
    auto* follow = refs.camera->AddComponent<FollowTarget>();
    follow->offset = kCameraOffset;

    refs.joystick = s.CreateObject("Joystick");
    refs.joystick->AddComponent<Joystick>();

    auto* game = refs.managers->AddComponent<GameManager>();
    game->gameplayCamera = refs.camera;
  });
  return refs;
}
