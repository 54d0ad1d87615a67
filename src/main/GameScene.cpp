#include "main/GameScene.h"

#include <filesystem>
#include <string>

#include "bots/IA.h"
#include "bots/NameManager.h"
#include "game/FeatureManager.h"
#include "game/GameConfigData.h"
#include "game/GameManager.h"
#include "main/BurnLook.h"
#include "main/Cameras.h"
#include "main/Effects.h"
#include "main/GroundDecor.h"
#include "main/GroundLine.h"
#include "main/NameLabel.h"
#include "main/NetworkPump.h"
#include "main/Props.h"
#include "main/Sounds.h"
#include "main/VehicleShadow.h"
#include "main/WreckTumble.h"
#include "main/ZoneRelief.h"
#include "match/CollectAbleObject.h"
#include "match/CollectObjectManager.h"
#include "match/ColorManager.h"
#include "match/FollowTarget.h"
#include "match/KillComboController.h"
#include "match/Playground.h"
#include "match/Player.h"
#include "match/PlayerName.h"
#include "match/PoolManager.h"
#include "match/ProgressCanvas.h"
#include "match/Skin.h"
#include "match/SkinParameter.h"
#include "match/UseSkin.h"
#include "match/Zone.h"
#include "match/ZoneManager.h"
#include "platform/core/Content.h"
#include "platform/input/Joystick.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/PolygonCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextMesh.h"
#include "platform/render/Texture.h"
#include "platform/render/RenderSystem.h"
#include "platform/scene/Scene.h"
#include "platform/storage/AppData.h"
#include "platform/services/ServicePump.h"
#include "ui/HubLayout.h"
#include "ui/UIManager.h"

namespace {
// Authored values of the participant template.
// Arena units. A trail's collider ends two points behind the head (about 1.2 units of travel
// at bot speed, 10 units/s, and 60 frames/s) and has an edge radius of 0.5: a body of 0.6
// would touch its own newest trail in gentle turns.
constexpr float kBodyRadius = 0.3f;
constexpr float kTrailWidth = 1.0f;    // arena units
constexpr float kTrailAlpha = 0.5f;    // trails are half transparent in the owner's colour

GameObject* MakeZone(Scene& scene) {
  GameObject* zone = scene.CreateObject("Zone");
  zone->AddComponent<MeshRenderer>();
  zone->AddComponent<Zone>();
  MakeZoneRelief(scene, zone->transform());
  return zone;
}

// ---- What the match rules need on the arena that is not yet in Props, Effects or NameLabel:
// the level bar, the coin's pickup and the kill-streak effect.
constexpr int kOverTerritories = 3100;  // draw order of what lies on territories
constexpr int kCoinValue = 5;           // coins a map coin pays the human
constexpr int kCoinsOnTheArena = 6;     // coins waiting at most
constexpr float kCoinRadius = 0.7f;     // arena units

GameObject* MakeComboEffect(Scene& scene) {
  GameObject* fx = scene.CreateObject("ComboEffect");
  auto* sparks = fx->AddComponent<ParticleSystem>();
  sparks->rateOverTime = 12;
  sparks->startLifetime = 0.5f;
  sparks->startSpeed = 1;
  sparks->startSize = 0.25f;
  sparks->startColor = Color{1, 0.55f, 0.1f, 1};
  sparks->drawOrder = kOverTerritories;
  return fx;
}

// Laid out 100 bar units across and scaled down to the arena.
GameObject* MakeLevelBar(Scene& scene) {
  GameObject* bar = scene.CreateObject("LevelBar");
  bar->transform().localScale = Vec3(0.02f);
  auto* back = bar->AddComponent<SpriteRenderer>();
  back->size = {100, 12};
  back->color = Color{0, 0, 0, 0.4f};
  back->drawOrder = kOverTerritories;
  GameObject* fill = scene.CreateObject("LevelProgress", &bar->transform());
  fill->transform().localPosition = {-50, 0, -0.01f};
  auto* progress = fill->AddComponent<SpriteRenderer>();
  progress->pivot = {0, 0.5f};
  progress->size = {0, 12};
  progress->drawOrder = kOverTerritories + 1;
  bar->AddComponent<ProgressCanvas>()->references.LevelProgress = progress;
  bar->AddComponent<FollowTarget>()->offset = {0, 2.2f, -1.5f};
  return bar;
}

GameObject* MakeCoin(Scene& scene) {
  GameObject* coin = scene.CreateObject("Coin");
  coin->tag = "CollectAble";
  auto* collider = coin->AddComponent<CircleCollider2D>();
  collider->SetRadius(kCoinRadius);
  collider->SetTrigger(true);
  Props::AddCoinModel(scene, *coin);
  coin->AddComponent<CollectAbleObject>()->value = kCoinValue;
  return coin;
}

std::shared_ptr<const SkinParameter> LoadSkins() {
  const auto templateNamed = [](const std::string& name) -> Template {
    return Props::TemplateNamed(name);
  };
  const std::optional<std::string_view> text = ContentFile("skins/default.json");
  return std::make_shared<const SkinParameter>(SkinParameter::FromJson(text.value_or(""), templateNamed));
}

GameObject* MakePlayer(Scene& scene, const std::shared_ptr<const SkinParameter>& skins) {
  GameObject* player = scene.CreateObject("Player");
  player->AddComponent<Rigidbody2D>();
  player->AddComponent<CircleCollider2D>()->SetRadius(kBodyRadius);
  for (const char* name : {"Trail", "BurningTrail"}) {
    GameObject* line = scene.CreateObject(name, &player->transform());
    auto* r = line->AddComponent<GroundLine>();
    r->SetWidth(kTrailWidth);
    r->SetColor(Color{1, 1, 1, kTrailAlpha});
  }
  GameObject* container = scene.CreateObject("SkinContainer", &player->transform());
  auto* wreck = container->AddComponent<WreckTumble>();
  wreck->SetEnabled(false);
  Effects::MakeZoneParticles(scene, &player->transform());
  GameObject* running = Effects::MakeRunningEffect(scene, &player->transform());
  MakeVehicleShadow(scene, player->transform());

  player->AddComponent<IA>();  // before the participant: it steers to this frame's target
  auto* looks = player->AddComponent<UseSkin>();
  looks->SkinContainer = container;
  looks->catalogue = skins;
  auto* p = player->AddComponent<Player>();
  p->crownTemplate = Props::MakeCrown;
  p->PlayerNameObject = MakeNameLabel;
  p->skinAnimation = wreck;
  p->runningParticle = running->transform().GetChild(0)->gameObject().GetComponent<ParticleSystem>();
  p->levelBarTemplate = MakeLevelBar;
  player->AddComponent<BurnLook>();
  return player;
}
}  // namespace

GameSceneRefs BuildGameScene(Scene& scene) {
  GameSceneRefs refs;
  scene.System<ServicePump>();  // device answers (mail, ads) and audio time, every frame
  scene.Load([&](Scene& s) {
    // The registry comes before the game controller: the controller's creation step asks it.
    refs.managers = s.CreateObject("GameManagers");
    refs.managers->AddComponent<NetworkPump>();  // first: answers arrive before anyone reads them
    auto* registry = refs.managers->AddComponent<ZoneManager>();
    registry->zoneTemplate = MakeZone;
    registry->playerTemplate = [skins = LoadSkins()](Scene& scene) { return MakePlayer(scene, skins); };
    registry->effCombo = MakeComboEffect;
    registry->lstSkillAudio = Sounds::StreakSoundNames();
    refs.managers->AddComponent<ColorManager>();
    refs.managers->AddComponent<NameManager>();
    auto* pools = refs.managers->AddComponent<PoolManager>();
    pools->destroyFxTemplate = Effects::MakeExplosion;
    pools->trailMaskTemplate = Props::MakeTrailMask;
    refs.managers->AddComponent<KillComboController>();
    auto* coins = refs.managers->AddComponent<CollectObjectManager>();
    coins->lstObject = {MakeCoin};
    coins->maxNbObject = kCoinsOnTheArena;

    refs.arena = s.CreateObject("Playground");
    refs.arena->tag = "DeathCollider";
    refs.arena->AddComponent<MeshRenderer>();
    refs.arena->AddComponent<PolygonCollider2D>();
    refs.arena->AddComponent<Playground>();

    refs.decor = MakeGroundDecor(s);
    refs.camera = Cameras::MakeGameplayCamera(s);
    refs.homeCamera = Cameras::MakeHomeCamera(s);
    auto* director = refs.managers->AddComponent<CameraDirector>();
    director->gameplay = refs.camera;
    director->home = refs.homeCamera;

    refs.joystick = s.CreateObject("Joystick");
    refs.joystick->AddComponent<Joystick>();
    UIManager* hub = HubLayout::Build(s);  // before the game controller, whose first-enable step goes home

    auto* game = refs.managers->AddComponent<GameManager>();
    game->gameplayCamera = refs.camera;
    game->Background = &refs.camera->transform().Find("Background")->gameObject();
    game->collectManager = coins;
    game->timeCountdown = hub->references.lifeCountdown;
    game->shopEnergy = hub->references.energyPopup;
    game->shopNotification = hub->references.shopBadge;
    game->notifDailly = hub->references.dailyBadge;
    // The screenshot share draws the scene as it stands into the data folder's cache.
    game->captureScreen = [&s](const std::string& fileName) -> std::string {
      const std::string folder = AppData::Folder() + "/cache";
      std::error_code ignored;
      std::filesystem::create_directories(folder, ignored);
      const std::string path = folder + "/" + fileName;
      return s.System<RenderSystem>().CapturePng(path) ? path : std::string();
    };
    refs.managers->AddComponent<GameConfigData>();

    // After the game controller: the features set its flags in their creation step.
    GameObject* features = s.CreateObject("FeatureManager");
    FeatureManager::AddFeatures(s, *features, ContentFile("features.json").value_or(""));
    features->AddComponent<FeatureManager>();
  });
  return refs;
}
