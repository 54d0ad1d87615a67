#include "game/GameManager.h"

#include <algorithm>
#include <cmath>

#include "bots/NameManager.h"
#include "game/AnalyticsEvents.h"
#include "game/EnvironmentController.h"
#include "game/MapsManager.h"
#include "game/PopupVideoReward.h"
#include "common/LocalDateTime.h"
#include "match/CollectObjectManager.h"
#include "match/FollowTarget.h"
#include "match/MatchStats.h"
#include "match/Player.h"
#include "match/ZoneManager.h"
#include "platform/core/Clock.h"
#include "platform/core/Random.h"
#include "platform/input/Input.h"
#include "platform/path/PathService.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/render/Camera.h"
#include "platform/scene/Application.h"
#include "platform/scene/Scene.h"
#include "platform/services/Services.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/tween/Tweens.h"
#include "ui/IntroController.h"
#include "ui/UIManager.h"

namespace {
constexpr int kObstaclePlacementTries = 1000;
constexpr float kObstaclePathMargin = 1.0f;  // arena units around an obstacle's collider  // spawn requests before giving up on the rest
constexpr double kReloadAfterSeconds = 60;
}  // namespace

void GameManager::Awake() {
  isFinishIntro = isShowedQuestIntro = PlayerPrefs::GetInt("isFinishIntro", 0) == 1;
  _instance = this;
  if (!PlayerPrefs::HasKey("FirstDayLogin")) {
    // Day, month and year run together without separators, as the key has always held them.
    const LocalDateTime today = LocalDateTime::Now();
    PlayerPrefs::SetString("FirstDayLogin",
                           std::to_string(today.day) + std::to_string(today.month) + std::to_string(today.year));
  }
  firstDayLogin = PlayerPrefs::GetString("FirstDayLogin");
  AnalyticsEvents::init();
  StartCoroutine(WaitAnalyticsReady());
  LoadEconomy();
  settleMatchPayout();
  checkRuleShowShopNotification();
  calculateDiffLevel();
  loadBotdata();
}

Routine GameManager::WaitAnalyticsReady() {
  while (!AnalyticsEvents::isInited) co_await WaitRealtime(1.0f);
  AnalyticsEvents::checkLoginUser();
}

void GameManager::OnEnable() {
  // The first-enable step, once per scene: switching the object off and on again later must
  // not restart the start routine, reload the difficulty or send the hub back home.
  if (_firstEnableDone) return;
  _firstEnableDone = true;
  CameraMinSize = 15;
  CameraMaxSize = 20;
  StartCoroutine(GameStart());
  SetSpeedValues(0);
  SetFPS();
  LoadSettings();
  if (UIManager* hub = UIManager::Instance) {
    hub->SetBestScore(_bestScore);
    hub->UpdateCoins(_coins);
    hub->Home();
    hub->SetNewHome();
  }
  LoadLives();  // the stored difficulty is loaded within
  isWatchVideoEnergyFirstTime = PlayerPrefs::HasKey("watched_video_energy");
  checkCanWatchVideoReceiveGold();  // the energy offer follows once the video gate has a video
  if (isFinishIntro) checkDailyLoginNotification();
}

void GameManager::OnDestroy() {
  if (_instance == this) _instance = nullptr;
}

Routine GameManager::GameStart() {
  for (int i = 0; i < 3; ++i) co_await EndOfFrame();
  IsStarted = true;
}

void GameManager::Update() {
  {  // keep the arena filled, one bot a frame
    ZoneManager* registry = ZoneManager::instance;
    if (registry && isFinishIntro && !_isMultiGame) {
      const MapsManager* maps = MapsManager::Instance;
      const MapDatas* map = _isMapsGame && maps ? maps->GetCurrentLevel() : nullptr;
      const int wanted = map ? map->m_PlayerCount : NbPlayers;
      if (wanted - 1 - registry->GetNbPlayers() >= 1) registry->SpawnPlayer(true);
    }
  }
  {  // trail boxes reach the grid one frame after they were queued
    PathService& paths = scene().System<PathService>();
    for (const AstarBox& box : _AstarRecalculation) paths.UpdateGraphs(box.centre, box.halfExtents);
    _AstarRecalculation.clear();
    if (!_AstarRecalculationDelayedFrame.empty()) {
      _AstarRecalculation.insert(_AstarRecalculation.end(), _AstarRecalculationDelayedFrame.begin(),
                                 _AstarRecalculationDelayedFrame.end());
      _AstarRecalculationDelayedFrame.clear();
    }
  }
}

void GameManager::AddAstarRecalculation(Vec3 centre, Vec3 halfExtents) {
  // Moved to the submitted list at the next step and submitted at the one after, so what
  // changed this frame (a trail cleared in a contact) is settled when the grid looks again.
  _AstarRecalculationDelayedFrame.push_back({centre, halfExtents});
}

void GameManager::Play(bool inMap) {
  if (music) {
    Services::Audio().StopMusic();
    Services::Audio().PlayMusic("music");
  }
  if (_lifeCount <= 0) {
    ShowNotEnoughEnergy();
    return;
  }
  if (isPLaying) return;
  // The tutorial's match plays where the tutorial runs: it is no match of the player's to record.
  if (!introRunning && startElsewhere && startElsewhere(inMap)) return;
  ZoneManager* registry = ZoneManager::instance;
  if (NameManager::Instance) NameManager::Instance->checkAndSubmitUserName();
  AnalyticsEvents::userPlayGame();
  isPLaying = true;
  if (isFinishIntro && isDownEnergy()) setLifeCount(_lifeCount - 1);
  ++matchesStarted;
  if (!inMap && _isMapsGame) {
    _isMapsGame = false;
    if (MapsManager::Instance) MapsManager::Instance->SetCurrentLevel(-1);
  }
  // A disabled controller (tests that fix the counts) leaves participants and radius alone.
  if (EnvironmentController* env = EnvironmentController::api(); env && env->enabled()) env->randomEnviroment();
  if (registry) registry->reFreshPlayerStartGame();
  if (isFinishIntro) {
    spawObstacle();
    if (collectManager) collectManager->startSpaw();
  }
  if (Camera* cam = gameplayCamera ? gameplayCamera->GetComponent<Camera>() : nullptr) cam->orthographicSize = CameraMinSize;
  if (FollowTarget* follow = gameplayCamera ? gameplayCamera->GetComponent<FollowTarget>() : nullptr) follow->SetEnabled(true);
  if (UIManager* hub = UIManager::Instance) hub->ShowGame();
  if (registry) registry->SpawnPlayer(false);
}

void GameManager::loadFlashScreenComplete() {
  isloadedFlashScreen = true;
  if (music)
    Services::Audio().PlayMusic("music");
  else
    Services::Audio().StopMusic();
}

void GameManager::checkIntro() {
  if (isFinishIntro) return;
  if (IntroController* intro = IntroController::api()) {
    intro->initIntro(Input::joystick());
    return;
  }
  // A scene built without the tutorial: the first launch goes home.
  if (UIManager* hub = UIManager::Instance) hub->Home();
}

void GameManager::introComplete() { checkDailyLoginNotification(); }

void GameManager::PlayInMap() {
  _isMapsGame = true;
  Play(true);
}

void GameManager::spawObstacle() {
  if (const EnvironmentController* env = EnvironmentController::api(); env && env->enabled()) {
    const std::vector<Template>* templates = env->getListObjstacle();
    lstObstacle = templates ? *templates : std::vector<Template>{};
  }
  for (Ref<GameObject>& o : lstObstacleAppear)
    if (o) scene().Destroy(o.get());
  lstObstacleAppear.clear();
  ZoneManager* registry = ZoneManager::instance;
  if (lstObstacle.empty() || curObstacle <= 0 || !registry) return;
  int placed = 0;
  for (int tries = 0; placed < curObstacle && tries < kObstaclePlacementTries; ++tries) {
    const Vec2 p = registry->GetAvailablePosition();
    if (p == Vec2(0, 0)) continue;
    const Template& make = lstObstacle[size_t(Random::Range(0, int(lstObstacle.size())))];
    GameObject* o = scene().Instantiate(make);
    if (!o) continue;
    o->transform().SetPosition(Vec3(p, 0));
    o->transform().localScale = Vec3(Random::Range(0, 2) == 0 ? 1.0f : -1.0f, 1, 1);
    lstObstacleAppear.push_back(o);
    // The grid was scanned before the obstacle stood there: its nodes are looked at again
    // once the physics has placed its collider.
    if (auto* collider = o->GetComponent<CircleCollider2D>()) {
      const float r = collider->radius() + kObstaclePathMargin;
      AddAstarRecalculation(Vec3(p, 0), Vec3(r, r, r));
    }
    ++placed;
  }
}

void GameManager::AdaptCamera() {
  ZoneManager* registry = ZoneManager::instance;
  Player* p = registry ? registry->GetPlayerByID(1) : nullptr;
  if (!p) return;
  const float v = CameraMinSize + (p->_zonePercent / 100.0f) * CameraMaxSize;
  const float c = (!EnableLevelKill && !EnableLevelZone) ? std::min(CameraMaxSize, v)
                                                        : std::max(v, CameraMinSize + float(p->_level - 1) * 0.75f);
  const float e = std::floor(c) + 0.01f;
  if (Camera* cam = gameplayCamera ? gameplayCamera->GetComponent<Camera>() : nullptr) {
    Tweens::Float(cam->orthographicSize, e, 0.5f, *cam);
  }
  if (Background) Tweens::Scale(Background->transform(), Vec3(e * 4.5f / 20.0f), 0.5f);
}

void GameManager::SetZoomValues() {
  CameraMinSize = 15;
  CameraMaxSize = 20;
}

void GameManager::OnGameOver(int /*score*/, int /*kill*/) { ++MatchStats::gameOvers; }

void GameManager::CallDelayedGameOver(float delay, bool drawing) { StartCoroutine(DelayedGameOver(delay, drawing)); }

Routine GameManager::DelayedGameOver(float delay, bool drawing) {
  co_await Wait(delay);
  if (UIManager* hub = UIManager::Instance) hub->ShowGameOver(drawing, nullptr);
}

void GameManager::saveBotData() {
  if (ZoneManager* registry = ZoneManager::instance) botRoster.saveBotData(isFirstTimeIntro, registry->Players());
}

void GameManager::OnApplicationFocus(bool hasFocus) {
  // The clock now, not the last frame's reading: focus news arrives before the frame's step.
  const double now = Clock::MonotonicSeconds();
  if (!hasFocus) {
    lastTimeOutFocus = now;
    return;
  }
  // Back from a rewarded video, however long it ran: its result is on the way, no restart.
  if (PopupVideoReward* video = PopupVideoReward::api(); video && video->isWatchingAds) return;
  if (now - lastTimeOutFocus >= kReloadAfterSeconds) reloadRequested = true;
}

void GameManager::calculateDiffLevel() {
  NbPlayers = nbPlayerMax;
  curObstacle = std::min(nbObstacleMax, nbObstacleBase + difficuteLevel * stepObstacleLevel);
  const float t = std::clamp(float(difficuteLevel) / float(maxDiffLevel), 0.0f, 1.0f);
  SetSpeedValues(2 * t);
}

void GameManager::SetSpeedValues(float botMoreSpeed) {
  PlayerSpeed = 11;
  IASpeed = 10 + botMoreSpeed;
  PlayerRotationSpeed = 8;
  IARotationSpeed = 8;
  if (ZoneManager* registry = ZoneManager::instance)
    for (Player* p : registry->Players()) p->UpdateSpeed();
}

void GameManager::difficuteLevelUp() {
  ++difficuteLevel;
  calculateDiffLevel();
  PlayerPrefs::SetInt("DIFF_LEVEL", difficuteLevel);
}

void GameManager::SetFPS() {
  _framerate = EnableLowFPS ? 30 : 60;
  Application::targetFrameRate = _framerate;  // the window's cap
}
