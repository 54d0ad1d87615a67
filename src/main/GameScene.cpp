/*
 * Assembles the whole game scene and connects parts that do not know each other. BuildGameScene
 * adds the managers, arena, cameras, joystick, hub and features in a fixed order; the Make
 * functions are handed to the registry, the pools and the coin manager as templates, to be called
 * when an object is wanted. The Wire functions fill callbacks between inventory, shop, quests and
 * hub. Most of these callbacks look up the current instance when they run, so they do nothing when
 * it is absent.
 */
#include "main/GameScene.h"

#include <string>

#include "bots/IA.h"
#include "bots/NameManager.h"
#include "game/FeatureManager.h"
#include "game/GameConfigData.h"
#include "game/EnvironmentController.h"
#include "game/GameManager.h"
#include "game/MapsManager.h"
#include "game/PopupVideoReward.h"
#include "looks/BurnLook.h"
#include "main/Environments.h"
#include "main/Cameras.h"
#include "main/EndScreenWiring.h"
#include "looks/Effects.h"
#include "main/Environments.h"
#include "main/GroundDecor.h"
#include "main/HubGlue.h"
#include "looks/GroundLine.h"
#include "main/NameLabel.h"
#include "main/HouseAds.h"
#include "ui/VideoOffersLayout.h"
#include "main/NetworkPump.h"
#include "main/QuestRewards.h"
#include "looks/Props.h"
#include "looks/Sprites.h"
#include "looks/VehicleShadow.h"
#include "looks/WreckTumble.h"
#include "looks/ZoneRelief.h"
#include "main/Sounds.h"
#include "main/Weather.h"
#include "ui/UnlockMapAlert.h"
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
#include "progression/InventoryKeeper.h"
#include "progression/QuestKeeper.h"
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
#include "platform/services/Services.h"
#include "platform/services/ServicePump.h"
#include "ui/HubLayout.h"
#include "ui/QuestPanel.h"
#include "ui/ShopController.h"
#include "ui/UIManager.h"

namespace {
// Authored values of the participant template.
// Arena units. A trail's collider ends two points behind the head (about 1.2 units of travel
// at bot speed, 10 units/s, and 60 frames/s) and has an edge radius of 0.5: a body of 0.6
// would touch its own newest trail in gentle turns.
constexpr float kBodyRadius = 0.3f;
// Twice the 0.5 edge radius named above, so the drawn line is as wide as the area that counts as a
// touch.
constexpr float kTrailWidth = 1.0f;    // arena units
constexpr float kTrailAlpha = 0.5f;    // trails are half transparent in the owner's colour

// Makes one bare territory for the registry's zoneTemplate. Its relief hangs under the zone's
// transform, so it moves and goes with the territory.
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

// At 12 sparks a second living half a second each, about six are alive at once, and a speed of 1
// carries each about half a unit.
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
  // Bar units become arena units here: 100 by 12 turns into 2 by 0.24. Children inherit the scale,
  // so the fill below is also placed and sized in bar units.
  bar->transform().localScale = Vec3(0.02f);
  auto* back = bar->AddComponent<SpriteRenderer>();
  back->size = {100, 12};
  back->color = Color{0, 0, 0, 0.4f};
  back->drawOrder = kOverTerritories;
  GameObject* fill = scene.CreateObject("LevelProgress", &bar->transform());
  // x = -50 is the left end of the 100-wide back. Together with the left pivot it makes the fill
  // grow rightwards from there as its width rises from 0; the small z step and the higher draw
  // order keep it in front of the back.
  fill->transform().localPosition = {-50, 0, -0.01f};
  auto* progress = fill->AddComponent<SpriteRenderer>();
  progress->pivot = {0, 0.5f};
  progress->size = {0, 12};
  progress->drawOrder = kOverTerritories + 1;
  // ProgressCanvas is given the fill's renderer directly, so whoever changes the hierarchy here
  // need not keep the child's name for its sake.
  bar->AddComponent<ProgressCanvas>()->references.LevelProgress = progress;
  bar->AddComponent<FollowTarget>()->offset = {0, 2.2f, -1.5f};
  return bar;
}

// With the coin's radius of 0.7 and a vehicle body of 0.3, the two overlap once their centres are
// less than 1.0 unit apart, at normal scale.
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

constexpr const char* kCatalogue = "skins/default.json";

// A catalogue that cannot be found is passed on as empty text, so the result is then up to
// FromJson. The catalogue's path goes along with the text, and the two functions turn names into
// models and patterns.
std::shared_ptr<const SkinParameter> LoadSkins() {
  const auto templateNamed = [](const std::string& name) -> Template { return Props::TemplateNamed(name); };
  const std::optional<std::string_view> text = ContentFile(kCatalogue);
  return std::make_shared<const SkinParameter>(
      SkinParameter::FromJson(text.value_or(""), templateNamed, kCatalogue, Sprites::Pattern));
}

// The run's inventory: the one made with the first game scene (it outlives none: a new scene
// reads the store again).
InventoryManager* MakeInventory(GameObject& managers, std::shared_ptr<const SkinParameter> skins) {
  // The keeper owns the inventory, which therefore goes with the managers object. When an
  // inventory already exists, the new keeper stays empty and the skins passed in are not used.
  auto* keeper = managers.AddComponent<InventoryKeeper>();
  if (!InventoryManager::instance) keeper->inventory = std::make_unique<InventoryManager>(std::move(skins));
  // Creating the manager has to set this instance, as it is used below without a check.
  InventoryManager* inventory = InventoryManager::instance;
  // Gathers the ids at the moment of the call, so participants added or removed since are
  // accounted for. Without a registry the list is empty.
  inventory->registeredZoneSkinIds = [] {
    std::vector<std::string> ids;
    if (ZoneManager* registry = ZoneManager::instance)
      for (Player* p : registry->Players())
        if (p) ids.push_back(p->zoneSkinID);
    return ids;
  };
  inventory->playSoundClick = [] {
    if (GameManager* game = GameManager::api()) game->playSoundClick();
  };
  return inventory;
}

// The home screen follows the selection; the shop's lucky offer plays a rewarded video when
// one is loaded.
void WireSkinScreens(UIManager& hub) {
  // These callbacks fetch the hub when a selection happens instead of capturing the one passed in,
  // so they cannot be left holding a hub that is gone.
  if (InventoryManager* inv = InventoryManager::instance) {
    inv->onCarSelected = [] {
      if (UIManager* h = UIManager::Instance) h->DisplayHomeSelectedSkin();
    };
    inv->onZoneSelected = [] {
      if (UIManager* h = UIManager::Instance) h->showHomeZoneUsing();
    };
    inv->onTrailSelected = [] {
      if (UIManager* h = UIManager::Instance) h->showHomeTrailUsing();
    };
  }
  if (ShopController* shop = hub.references.shop.get()) {
    shop->luckyVideoReady = [] { return Services::Ads().IsRewardedLoaded(); };
    shop->showLuckyVideo = [](std::function<void(bool)> done) {
      // The reward and the closing of the video arrive as separate events, so a shared flag
      // carries the first to the second. A video closed early reports false, one closed after the
      // reward reports true, and a failed load reports false at once. The flag lives on the heap
      // because this function returns before the events come.
      auto rewarded = std::make_shared<bool>(false);
      RewardedAdEvents events;
      events.onRewarded = [rewarded](const std::string&, double) { *rewarded = true; };
      events.onClosed = [rewarded, done] { done(*rewarded); };
      events.onFailedToLoad = [done](const std::string&) { done(false); };
      // Set before the video is shown, so that no event can arrive without a handler.
      Services::Ads().SetRewardedEvents(std::move(events));
      Services::Ads().ShowRewarded();
    };
  }
}

// Gives a participant its looks from the inventory and hands a bot's looks back. choose fills all
// four from either the bot pool or the player's selection; without an inventory it leaves them as
// they were.
void WearInventory(UseSkin& looks) {
  looks.choose = [](UseSkin& u, bool isBot) {
    InventoryManager* inv = InventoryManager::instance;
    if (!inv) return;
    u.skin = isBot ? inv->getBOTSkin() : inv->GetCurrentSkin();
    u.zoneSkin = isBot ? inv->getZoneBOTSkin() : inv->getCurrentZoneSkin();
    u.trailSkin = isBot ? inv->getTrailBOTSkin() : inv->getCurrentTrailSkin();
    u.emoji = isBot ? inv->getBotEmoji() : inv->getCurrentEmoji();
  };
  // Only what a bot wore is returned, and only if it has a skin or a trail. A missing zone skin is
  // passed as an empty id. The player's own selection is never given back.
  looks.release = [](UseSkin& u) {
    InventoryManager* inv = InventoryManager::instance;
    if (inv && u.wornByBot && (u.skin || u.trailSkin))
      inv->botDie(u.skin, u.trailSkin, u.zoneSkin ? u.zoneSkin->id : "");
  };
}

// Builds a whole participant, human or bot alike: body, two trail lines, skin container, effects,
// shadow, then the components that drive them. Whether the looks come from the bot pool is decided
// later, by the flag passed to choose.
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
  // The tumble starts switched off; Player receives it as skinAnimation below.
  wreck->SetEnabled(false);
  Effects::MakeZoneParticles(scene, &player->transform());
  GameObject* running = Effects::MakeRunningEffect(scene, &player->transform());
  MakeVehicleShadow(scene, player->transform());

  player->AddComponent<IA>();  // before the participant: it steers to this frame's target
  auto* looks = player->AddComponent<UseSkin>();
  looks->SkinContainer = container;
  // Shared with every participant built from this template, so the catalogue is loaded once and
  // not copied.
  looks->catalogue = skins;
  WearInventory(*looks);
  auto* p = player->AddComponent<Player>();
  p->crownTemplate = Props::MakeCrown;
  p->PlayerNameObject = MakeNameLabel;
  p->skinAnimation = wreck;
  // Takes the particle system from the running effect's first child, so MakeRunningEffect has to
  // keep that child first. Environments::Apply recolours the dust through this same field.
  p->runningParticle = running->transform().GetChild(0)->gameObject().GetComponent<ParticleSystem>();
  p->levelBarTemplate = MakeLevelBar;
  player->AddComponent<BurnLook>();
  return player;
}
}  // namespace

// The quests hear of the human's match end; their go buttons start a match or open the shop.
void WireQuests(QuestKeeper& keeper, GameManager& game, UIManager& hub) {
  // A static hook that captures nothing, so building another scene simply replaces it with an
  // equal one. The current look at the match end decides the number: desert gives 2, meadow 3, and
  // snow falls through to 1.
  Player::onHumanMatchOver = [](const Player& human) {
    const std::string env = Environments::Current().name;
    const int number = env == "desert" ? 2 : env == "meadow" ? 3 : env == "galaxy" ? 4 : 1;
    if (QuestController* quests = QuestController::api) quests->OnHumanFinalDeath(QuestKeeper::ResultOf(human, number));
  };
  // A controller the keeper already has is kept. It must exist before the next line, which hands
  // it to the panel and the rewards by reference.
  if (!keeper.quests) keeper.quests = std::make_unique<QuestController>();
  WireQuestRewards(*keeper.quests, QuestPanel::Build(hub, *keeper.quests, keeper.daily), game);
  keeper.quests->views.play = [] {
    if (GameManager* g = GameManager::api()) g->Play(false);
  };
  // The if-statement looks up the hub on each press and also checks the shop, so a press without
  // either does nothing.
  keeper.quests->views.openShop = [](int tab) {
    if (UIManager* hub = UIManager::Instance; hub && hub->references.shop) hub->references.shop->showShop(tab);
  };
}

// The lambda fills refs by reference, so Load has to run it before returning; the finished refs
// are handed out right after.
GameSceneRefs BuildGameScene(Scene& scene) {
  GameSceneRefs refs;
  scene.System<ServicePump>();  // device answers (mail, ads) and audio time, every frame
  scene.Load([&](Scene& s) {
    // The registry comes before the game controller: the controller's creation step asks it.
    refs.managers = s.CreateObject("GameManagers");
    refs.managers->AddComponent<NetworkPump>();  // first: answers arrive before anyone reads them
    auto* registry = refs.managers->AddComponent<ZoneManager>();
    registry->zoneTemplate = MakeZone;
    // Uses the catalogue of an inventory that is still alive, so its skins and those of the
    // participants come from the same object. Otherwise the file is read.
    const std::shared_ptr<const SkinParameter> skins =
        InventoryManager::instance ? InventoryManager::instance->skinParameter : LoadSkins();
    MakeInventory(*refs.managers, skins);
    // Captured by value: the shared pointer keeps the catalogue alive for as long as the registry
    // holds this template.
    registry->playerTemplate = [skins](Scene& scene) { return MakePlayer(scene, skins); };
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
    // With six coins worth 5 each, at most 30 coins' worth lies on the arena at once.
    coins->maxNbObject = kCoinsOnTheArena;

    refs.arena = s.CreateObject("Playground");
    refs.arena->tag = "DeathCollider";
    refs.arena->AddComponent<MeshRenderer>();
    refs.arena->AddComponent<PolygonCollider2D>();
    refs.arena->AddComponent<Playground>();

    refs.decor = MakeGroundDecor(s);
    refs.camera = Cameras::MakeGameplayCamera(s);
    refs.homeCamera = Cameras::MakeHomeCamera(s);
    // Both cameras get the weather, so it is there in the match and on the home screen alike.
    Weather::Attach(s, *refs.camera);
    Weather::Attach(s, *refs.homeCamera);
    auto* director = refs.managers->AddComponent<CameraDirector>();
    director->gameplay = refs.camera;
    director->home = refs.homeCamera;

    refs.joystick = s.CreateObject("Joystick");
    refs.joystick->AddComponent<Joystick>();
    UIManager* hub = HubLayout::Build(s);  // before the game controller, whose first-enable step goes home
    WireSkinScreens(*hub);

    auto* game = refs.managers->AddComponent<GameManager>();
    game->gameplayCamera = refs.camera;
    // The result of Find is used without a check, so MakeGameplayCamera has to give the camera a
    // child with exactly this name.
    game->Background = &refs.camera->transform().Find("Background")->gameObject();
    game->collectManager = coins;
    // The next four are widgets the hub layout has already made, another reason for building the
    // hub before this point.
    game->timeCountdown = hub->references.lifeCountdown;
    game->shopEnergy = hub->references.energyPopup;
    game->shopNotification = hub->references.shopBadge;
    game->notifDailly = hub->references.dailyBadge;
    // The screenshot share draws the scene as it stands.
    game->captureScreen = [&s](Image& out) { return s.System<RenderSystem>().RenderToImage(out); };
    refs.managers->AddComponent<GameConfigData>();
    auto* maps = refs.managers->AddComponent<MapsManager>();
    maps->references.Levels = MapFiles::LoadAuthored();
    auto* environments = refs.managers->AddComponent<EnvironmentController>();
    // The link between the game's choice of environment and its look: the type becomes a table
    // key, and Apply repaints the scene.
    environments->onEnvironmentShown = [](EnvironmentType e) { Environments::Apply(Environments::KeyOf(e)); };
    // Pictures are appended in the order snow, desert, meadow, and anything that picks one by
    // position depends on it. They are drawn afresh for each scene built.
    if (UnlockMapAlert* alert = hub->mapRefs.unlockMapAlert.get())
      for (const char* key : {"snow", "desert", "meadow"}) alert->lstMapSprite.push_back(Environments::Picture(key));
    // All three sets are filled up front, independent of the look in force; Apply separately gives
    // the controller the set of the current one.
    environments->lstSnowObStacle = Environments::ObstacleTemplates("snow");
    environments->lstDeseartObStacle = Environments::ObstacleTemplates("desert");
    environments->lstMeadowObstacle = Environments::ObstacleTemplates("meadow");
    refs.managers->AddComponent<PopupVideoReward>();  // the video gate
    refs.managers->AddComponent<HouseAdsPresenter>();
    VideoOffersLayout::Wire(*game, *hub->references.canvas);
    // WireQuests keeps references into the keeper, the quests and the daily part, so the keeper
    // has to live as long as the quest panel.
    WireQuests(*refs.managers->AddComponent<QuestKeeper>(), *game, *hub);
    EndScreenWiring::WireEndScreen(*hub);
    // Comes after WireQuests, which builds the panel whose Instance is read here.
    WireHubGlue(*hub, *game, QuestPanel::Instance);

    // After the game controller: the features set its flags in their creation step.
    GameObject* features = s.CreateObject("FeatureManager");
    // The features go onto the object before their manager does. Without features.json,
    // AddFeatures gets an empty text.
    FeatureManager::AddFeatures(s, *features, ContentFile("features.json").value_or(""));
    features->AddComponent<FeatureManager>();
  });
  return refs;
}
