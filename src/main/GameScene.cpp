#include "main/GameScene.h"

#include "bots/IA.h"
#include "bots/NameManager.h"
#include "game/GameManager.h"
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
#include "platform/scene/Scene.h"
#include "ui/HubLayout.h"

namespace {
// Authored values of the participant template.
// Arena units. A trail's collider ends two points behind the head (about 1.2 units of travel
// at bot speed, 10 units/s, and 60 frames/s) and has an edge radius of 0.5: a body of 0.6
// would touch its own newest trail in gentle turns.
constexpr float kBodyRadius = 0.3f;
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

// ---- What the match rules need on the arena: the classic car, crown, name label, level bar,
// coin and effects. Plain shapes; richer looks can replace them template by template.
constexpr Color kCarShadow{0.22f, 0.24f, 0.30f, 1};  // territories' shadow colour with the classic car
constexpr Color kGold{1.0f, 0.80f, 0.15f, 1};
constexpr int kOverTerritories = 3100;  // draw order of what lies on territories
constexpr int kCoinValue = 5;           // coins a map coin pays the human
constexpr int kCoinsOnTheArena = 6;     // coins waiting at most
constexpr float kCoinRadius = 0.7f;     // arena units

ParticleSystem* AddBurst(GameObject* o, int count, float lifetime, float speed, float size, Color color) {
  auto* fx = o->AddComponent<ParticleSystem>();
  fx->looping = false;
  fx->duration = fx->startLifetime = lifetime;
  fx->startSpeed = speed;
  fx->startSize = size;
  fx->startColor = color;
  fx->rateOverTime = 0;
  fx->bursts = {{0, count}};
  fx->stopAction = ParticleSystem::StopAction::Disable;
  fx->drawOrder = kOverTerritories;
  return fx;
}

SpriteRenderer* AddDisc(GameObject* o, float diameter, Color color) {
  auto* image = o->AddComponent<SpriteRenderer>();
  image->texture = Texture::Disc(64);
  image->size = Vec2(diameter);
  image->color = color;
  image->drawOrder = kOverTerritories;
  return image;
}

// A flat arrow along +y just in front of the plane, tinted with its owner's colour.
GameObject* MakeClassicCar(Scene& scene) {
  GameObject* car = scene.CreateObject("Car");
  auto mesh = std::make_shared<Mesh>();
  const float z = -0.2f;
  mesh->SetVertices({{-0.45f, -0.7f, z}, {0.45f, -0.7f, z}, {0.45f, 0.3f, z}, {0, 0.75f, z}, {-0.45f, 0.3f, z}});
  mesh->SetNormals(std::vector<Vec3>(5, Vec3(0, 0, -1)));
  mesh->SetTriangles({0, 1, 2, 0, 2, 3, 0, 3, 4});
  mesh->RecalculateBounds();
  auto* body = car->AddComponent<MeshRenderer>(mesh);
  body->drawOrder = kOverTerritories;
  auto* marker = car->AddComponent<Skin>();
  marker->Renderers = {body};
  marker->ZoneShadowColor = marker->ScoreColor = kCarShadow;
  return car;
}

GameObject* MakeSparkEmoji(Scene& scene) {
  GameObject* emoji = scene.CreateObject("Emoji");
  AddBurst(emoji, 6, 0.8f, 1.5f, 0.35f, kGold);
  return emoji;
}

GameObject* MakeExplosion(Scene& scene) {
  GameObject* fx = scene.CreateObject("DestroyFX");
  ParticleSystem* burst = AddBurst(fx, 30, 0.6f, 7, 0.5f, Color::White());
  burst->playOnAwake = false;
  burst->shapeRadius = 0.3f;
  burst->endSizeMultiplier = 0.2f;
  return fx;
}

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

GameObject* MakeCrown(Scene& scene) {
  GameObject* crown = scene.CreateObject("Crown");
  AddDisc(crown, 0.8f, kGold);
  return crown;
}

GameObject* MakeNameLabel(Scene& scene) {
  GameObject* label = scene.CreateObject("PlayerName");
  auto* text = label->AddComponent<TextMesh>();
  text->characterSize = 0.6f;
  text->drawOrder = kOverTerritories;
  GameObject* rank = scene.CreateObject("Rank", &label->transform());
  rank->transform().localPosition = {-1.6f, 0, 0};
  SpriteRenderer* icon = AddDisc(rank, 0.5f, kGold);
  icon->visible = false;
  auto* name = label->AddComponent<PlayerName>();
  name->txtPlayerName = text;
  name->imgRanking = icon;
  label->AddComponent<FollowTarget>()->offset = {0, 1.4f, -1.5f};
  return label;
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
  AddDisc(coin, 2 * kCoinRadius, kGold);
  coin->AddComponent<CollectAbleObject>()->value = kCoinValue;
  return coin;
}

std::shared_ptr<const SkinParameter> LoadSkins() {
  const auto templateNamed = [](const std::string& name) -> Template {
    if (name == "car_classic") return MakeClassicCar;
    if (name == "emoji_spark") return MakeSparkEmoji;
    return {};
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
    auto* r = line->AddComponent<LineRenderer>();
    r->SetWidth(kTrailWidth);
    r->SetColor(Color{1, 1, 1, kTrailAlpha});
  }
  GameObject* container = scene.CreateObject("SkinContainer", &player->transform());
  GameObject* inOthers = scene.CreateObject("ZoneParticles", &player->transform());
  auto* chips = inOthers->AddComponent<ParticleSystem>();
  chips->playOnAwake = false;
  chips->rateOverTime = 20;
  chips->startLifetime = 0.4f;
  chips->startSpeed = 1.5f;
  chips->startSize = 0.3f;
  chips->drawOrder = kOverTerritories;

  player->AddComponent<IA>();  // before the participant: it steers to this frame's target
  auto* looks = player->AddComponent<UseSkin>();
  looks->SkinContainer = container;
  looks->catalogue = skins;
  auto* p = player->AddComponent<Player>();
  p->crownTemplate = MakeCrown;
  p->PlayerNameObject = MakeNameLabel;
  p->levelBarTemplate = MakeLevelBar;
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
    registry->playerTemplate = [skins = LoadSkins()](Scene& scene) { return MakePlayer(scene, skins); };
    registry->effCombo = MakeComboEffect;
    refs.managers->AddComponent<ColorManager>();
    refs.managers->AddComponent<NameManager>();
    refs.managers->AddComponent<PoolManager>()->destroyFxTemplate = MakeExplosion;
    refs.managers->AddComponent<KillComboController>();
    auto* coins = refs.managers->AddComponent<CollectObjectManager>();
    coins->lstObject = {MakeCoin};
    coins->maxNbObject = kCoinsOnTheArena;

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
    HubLayout::Build(s);  // before the game controller, whose first-enable step goes home

    auto* game = refs.managers->AddComponent<GameManager>();
    game->gameplayCamera = refs.camera;
    game->collectManager = coins;
  });
  return refs;
}
