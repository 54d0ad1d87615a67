// Player: contacts, burning trails, death and respawn, the human's final death.
//
// A touched trail does not kill at once: it burns from the touching point both ways, about
// 240 points a second (120 with the slow burn), and its owner dies when the burn reaches it,
// unless it gets home first. A dead bot respawns in its territory or goes with it; the dead
// human ends the match.
#include <algorithm>
#include <cmath>
#include <limits>

#include "game/GameManager.h"
#include "game/PopupVideoReward.h"
#include "match/EndGameZone.h"
#include "match/FollowTarget.h"
#include "match/KillComboController.h"
#include "match/MatchFeedback.h"
#include "match/MatchStats.h"
#include "match/Player.h"
#include "match/PoolManager.h"
#include "match/ProgressCanvas.h"
#include "match/TrailCollider.h"
#include "match/UseSkin.h"
#include "match/Zone.h"
#include "match/ZoneManager.h"
#include "platform/core/Random.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderSystem.h"
#include "platform/scene/Scene.h"
#include "platform/storage/PlayerPrefs.h"
#include "ui/RVPanel.h"
#include "ui/UIManager.h"

namespace {
constexpr float kGameOverDelay = 2.0f;         // seconds from the final death to the end screen
constexpr float kGameOverAfterRvPanel = 0.5f;
constexpr float kRvPanelDelay = 1.0f;          // seconds from the death to the revive offer  // the same after the revive panel was refused
constexpr int kBurnPerStep = 4, kSlowBurnPerStep = 2;  // points per 1/60 s
constexpr float kBurnStepDelay = 0.01f;                // seconds between burn steps, at least
constexpr int kRespawnAttempts = 100;
constexpr float kFullRespawnShare = 10;  // percent: a bot this large always respawns on the home screen

Zone* ZoneOf(GameObject& zoneCollider) {
  Transform* parent = zoneCollider.transform().parent();
  return parent ? parent->gameObject().GetComponent<Zone>() : nullptr;
}

void DestroyObject(Ref<GameObject>& o) {
  if (o) o->scene().Destroy(o.get());
  o = nullptr;
}
}  // namespace

// ---- Contacts ---------------------------------------------------------------------------

void Player::OnTriggerEnter2D(Collider2D& other) {
  GameObject& o = other.gameObject();
  if (o.CompareTag("Obstacle")) {
    if (!_isDead) Hit(this);
    return;
  }
  if (o.CompareTag("TrailCollider")) {
    const TrailCollider* trail = o.GetComponent<TrailCollider>();
    if (_isDead || !trail) return;
    if (trail->OwnerID != OwnerID) {
      ZoneManager* registry = ZoneManager::instance;
      if (Player* victim = registry ? registry->GetPlayerByID(trail->OwnerID) : nullptr) victim->Hit(this);
      if (playerEmoji) playerEmoji->SetActive(true);
    } else if (trail->IsActive) {
      Hit(this);
    }
    return;
  }
  if (o.CompareTag("Zone")) {  // also while dead: home and other-territory state stay true
    Zone* zone = ZoneOf(o);
    if (!zone) return;
    if (zone->OwnerID == OwnerID) OnZoneEnter();
    else OnZoneEnter(zone);
    if (runningParticle) runningParticle->Stop();
  }
}

void Player::OnTriggerExit2D(Collider2D& other) {
  GameObject& o = other.gameObject();
  if (!o.CompareTag("Zone")) return;
  Zone* zone = ZoneOf(o);
  if (!zone) return;
  if (zone->OwnerID == OwnerID) OnZoneExit();
  else OnZoneExit(zone);
  if (runningParticle && !_isDead) runningParticle->Play();
}

// ---- Burning ----------------------------------------------------------------------------

bool Player::NearestTrailPoint(Vec2 to, int& index) const {
  index = 0;
  if (!_trailLine) return false;
  // The two newest points are not searched: they have no collider under them either.
  const int last = _trailLine->positionCount() - 3;
  float best = std::numeric_limits<float>::infinity();
  for (int i = 0; i <= last; ++i) {
    const Vec3& q = _trailLine->points[size_t(i)];
    const float d = glm::distance(Vec2(q.x, q.y), to);
    if (d < best) {
      best = d;
      index = i;
    }
  }
  return last >= 0;
}

void Player::Hit(Player* killer) {
  if (_isBurning || !killer) return;
  const Vec3 k = killer->transform().position();
  int i = 0;
  NearestTrailPoint(Vec2(k.x, k.y), i);

  GameManager* game = GameManager::api();
  if (game && game->EnableAntiSuicide && killer->OwnerID == OwnerID) return;

  if (!IsIA) MatchFeedback::Vibrate(VibrationKind::Strong);
  else if (!killer->IsIA) MatchFeedback::Vibrate(VibrationKind::Medium);

  _killer = killer;
  _isBurning = true;
  ++MatchStats::burns;

  if (_trailLine && _burningLine) {
    // Home side of the touching point burns backwards, the participant's side forwards;
    // the touching point is in both.
    std::vector<Vec3>& trail = _trailLine->points;
    if (!trail.empty()) {
      _burningLine->points.assign(trail.begin(), trail.begin() + i + 1);
      trail.erase(trail.begin(), trail.begin() + i);
    }
  }
  if (_burnRoutine) StopCoroutine(_burnRoutine);
  _burnRoutine = StartCoroutine(BurnTail(kBurnStepDelay));
}

Routine Player::BurnTail(float delay) {
  co_await Wait(delay);
  GameManager* game = GameManager::api();
  const int perStep = game && game->EnableSlowTailBurn ? kSlowBurnPerStep : kBurnPerStep;
  // Scaled by the frame time so a burn takes as long at 30 frames a second as at 60.
  const size_t n = size_t(std::ceil(60.0f * Time::deltaTime * float(perStep)));

  if (_burningLine) {
    std::vector<Vec3>& burning = _burningLine->points;
    burning.erase(burning.end() - std::ptrdiff_t(std::min(n, burning.size())), burning.end());
  }
  bool trailGone = true;
  if (_trailLine) {
    std::vector<Vec3>& trail = _trailLine->points;
    trail.erase(trail.begin(), trail.begin() + std::ptrdiff_t(std::min(n, trail.size())));
    trailGone = trail.empty();
  }

  if (trailGone && _isBurning) Die();
  else if (_isBurning && !_isDead) HitRecursive();
}

void Player::HitRecursive() { _burnRoutine = StartCoroutine(BurnTail(kBurnStepDelay)); }

// ---- Death ------------------------------------------------------------------------------

void Player::LoseTerritory(Player* capturer) {
  if (_killed) return;
  if (_zone && !_zone->IsDestroyed()) _zone->Die();
  _killer = capturer;
  Die();
}

void Player::Die() {
  if (_killed) return;
  // A dead bot is respawned or gone within this call; a second death in the same frame
  // (a sinking wreck, a palette change) must not count its kill again.
  if (IsIA && _isDead) return;
  const bool wasDead = _isDead;

  if (_burnRoutine) StopCoroutine(_burnRoutine);
  _burnRoutine = {};
  if (!IsIA) CopyZone();

  _isDead = true;
  _isBurning = false;
  if (!wasDead) ++MatchStats::deaths;
  if (_body) {  // the wreck glides to a stop
    _body->velocity *= 0.5f;
    _body->drag = 1;
  }
  if (ZoneParticles) ZoneParticles->Stop();
  if (runningParticle) runningParticle->Stop();

  _points.clear();
  ClearTrails();
  if (skinAnimation) skinAnimation->SetEnabled(true);
  DestroyFX();

  Player* killer = _killer.get();
  if (killer && killer != this) killer->SetKillCount(killer->_killCount + 1);

  ZoneManager* registry = ZoneManager::instance;
  if (!IsIA) {
    isKilledByMySelf = registry && killer == registry->myPlayer.get();
    MatchFeedback::Vibrate(VibrationKind::Default);
    // A lead that lasts until death counts: the final results read totalTimeTop1.
    endTop1();
    GameManager* game = GameManager::api();
    PopupVideoReward* video = PopupVideoReward::api();
    if (game && game->isFinishIntro && !_extralifeUsed && video && video->canViewAds(ViewFor::ExtraLife)) {
      _extralifeUsed = true;
      if (Crown) Crown->SetActive(false);
      if (_playerNameObject) _playerNameObject->SetActive(false);
      setKilledBy(killer);
      Invoke("DelayedShowRVPanel", kRvPanelDelay, [this] { DelayedShowRVPanel(); });
      return;
    }
    KillPlayer(false, false);
    return;
  }

  // A self-kill nobody saw costs a bot nothing; on the home screen larger bots tend to stay.
  const bool homeScreen = !registry || !registry->myPlayer;
  if ((killer == this && !checkBotInScene()) ||
      (homeScreen && Random::value() < std::min(1.0f, _zonePercent / kFullRespawnShare))) {
    Respawn();
    return;
  }
  DestroyFollowers();
  if (_zone && !_zone->IsDestroyed()) _zone->Die();
  scene().Destroy(&gameObject());
}

bool Player::checkBotInScene() const {
  GameManager* game = GameManager::api();
  GameObject* view = game ? game->gameplayCamera.get() : nullptr;
  const FollowTarget* follow = view ? view->GetComponent<FollowTarget>() : nullptr;
  const Camera* camera = view ? view->GetComponent<Camera>() : nullptr;
  if (!follow || !camera) return false;
  float w = 540, h = 960;  // pixels, until a render target says otherwise
  if (const RenderSystem* render = scene().FindSystem<RenderSystem>(); render && render->screenHeight() > 0) {
    w = float(render->screenWidth());
    h = float(render->screenHeight());
  }
  const float o = camera->orthographicSize;
  const float viewRadius = std::sqrt((o * w / h) * (o * w / h) + o * o);  // half the view's diagonal
  const Vec3 at = transform().position();
  return glm::distance(Vec2(at.x, at.y), Vec2(follow->lastTargetPosition.x, follow->lastTargetPosition.y)) < viewRadius;
}

void Player::DestroyFX() {
  GameObject* fx = PoolManager::Instance ? PoolManager::Instance->GetDestroyFX() : nullptr;
  if (!fx) return;
  fx->transform().localScale = Vec3(1) * transform().localScale.x;
  ParticleSystem* burst = fx->GetComponentInChildren<ParticleSystem>(true);
  if (burst) {
    burst->colorOverLifetimeEnabled = true;
    burst->colorOverLifetime = Gradient{{{0, _color}, {1, _color}}, {{0, 1}, {0.75f, 1}, {1, 0}}};
    burst->stopAction = ParticleSystem::StopAction::Disable;  // back to the pool when done
  }
  const Vec3 at = transform().position();
  fx->transform().SetPosition(Vec3(at.x, at.y, fx->transform().position().z));
  if (burst) {
    burst->Play();
    PropertyBlock block;
    burst->GetPropertyBlock(block);
    block.SetColor("_Color", _color);
    burst->SetPropertyBlock(block);
    burst->Restart();
  }
  MatchFeedback::PlayNearHuman("explosion", at);
}

void Player::KillPlayer(bool fromRvPanel, bool fromVictory) {
  if (_killed) return;
  GameManager* game = GameManager::api();
  if (!IsIA && !fromVictory && !isRespawned && game && game->isFinishIntro)
    if (PopupVideoReward* video = PopupVideoReward::api(); video && video->canShowInterstitialAds())
      video->ShowInterstitialAd();
  _killed = true;
  // The tutorial's match ends at home, never on an end screen, and leaves no statistics.
  const bool tutorialMatch = game && game->introRunning;
  if (!IsIA && game && game->onHumanOut) game->onHumanOut();
  if (!fromVictory && game && !tutorialMatch) game->OnGameOver(int(std::nearbyint(_zonePercent * 100.0f)), _killCount);
  if (!IsIA && game) game->CheckBestScore(_zonePercent);  // at the final death and at victory

  if (game && game->isFinishIntro && !tutorialMatch) {  // all-time statistics
    PlayerPrefs::SetInt("totalKillAlltime", PlayerPrefs::GetInt("totalKillAlltime", 0) + _killCount);
    const int highest = PlayerPrefs::GetInt("hightest_combo", 0);
    for (const auto& [length, times] : comboInMatch)
      if (highest < length) PlayerPrefs::SetInt("hightest_combo", length);
    if (totalTimeTop1 > 0) {
      if (UIManager* hub = UIManager::Instance) hub->isTop1 = true;
      PlayerPrefs::SetInt("is_top_1", 1);
    }
    if (!IsIA && onHumanMatchOver) onHumanMatchOver(*this);
  }

  DestroyFollowers();
  if (_zone && !_zone->IsDestroyed()) _zone->Die();
  if (fromVictory) return;

  if (KillComboController* countdown = KillComboController::Instance) countdown->stopCountDown();
  if (game && (!game->isFinishIntro || tutorialMatch)) {
    scene().Destroy(&gameObject());
    return;
  }
  // A refused revive has already kept the player waiting: its end screen comes sooner.
  if (game) game->CallDelayedGameOver(fromRvPanel ? kGameOverAfterRvPanel : kGameOverDelay, _drawing);
}

void Player::DelayedShowRVPanel() {
  if (UIManager* hub = UIManager::Instance) hub->ShowRVPanel(isKilledByMySelf);
}

void Player::setKilledBy(Player* killer) {
  UIManager* hub = UIManager::Instance;
  RVPanel* rv = hub ? hub->references.rvPanel.get() : nullptr;
  if (!rv) return;
  const bool self = !killer || killer == this;
  rv->setKilledBy(self, self ? std::string() : killer->PlayerName);
}

void Player::Respawn() {
  _inZone = true;
  _killed = false;
  isRespawned = true;
  if (skinAnimation) skinAnimation->SetEnabled(false);
  if (skinContainer) skinContainer->transform().localRotation = _skinContainerRest;
  ZoneManager* registry = ZoneManager::instance;
  if (!IsIA && registry && registry->EndZone) {
    DestroyObject(registry->EndZone);
    GameManager* game = GameManager::api();
    if (FollowTarget* follow = game && game->gameplayCamera ? game->gameplayCamera->GetComponent<FollowTarget>() : nullptr)
      follow->SetTarget(&gameObject());
  }

  Zone* zone = _zone.get();
  if (zone && !zone->IsDestroyed() && !zone->GetPoints().empty()) {
    // The centre of four random outline points usually lies inside a compact territory.
    const std::vector<Vec2>& outline = zone->GetPoints();
    Vec2 centre{0, 0};
    bool inside = false;
    for (int attempt = 0; attempt < kRespawnAttempts && !inside; ++attempt) {
      Vec2 lo(std::numeric_limits<float>::infinity()), hi(-std::numeric_limits<float>::infinity());
      for (int k = 0; k < 4; ++k) {
        const Vec2 q = outline[size_t(Random::Range(0, int(outline.size())))];
        lo = glm::min(lo, q);
        hi = glm::max(hi, q);
      }
      centre = lo + (hi - lo) / 2.0f;
      inside = zone->IsPointInside(Vec3(centre, 0));
    }
    transform().SetPosition(Vec3(centre, transform().position().z));
    if (inside) {
      _isDead = false;
      gameObject().SetActive(true);
      if (_playerNameObject) _playerNameObject->SetActive(true);
      return;
    }
  }
  // Nowhere to stand: the participant goes with its territory; the human is replaced.
  if (zone && !zone->IsDestroyed()) zone->Die();
  DestroyFollowers();
  if (!IsIA && registry) registry->SpawnPlayer(false);
  scene().Destroy(&gameObject());
}

void Player::CopyZone() {
  Zone* zone = _zone.get();
  ZoneManager* registry = ZoneManager::instance;
  if (!zone || !registry) return;
  GameObject* copy = scene().CreateObject("Zone " + std::to_string(OwnerID) + " Copy");
  copy->SetActive(false);  // shown by the end screen
  auto* end = copy->AddComponent<EndGameZone>();
  auto* renderer = copy->AddComponent<MeshRenderer>();
  if (const MeshRenderer* source = zone->Renderer()) {
    if (source->mesh) renderer->mesh = std::make_shared<Mesh>(*source->mesh);
    if (source->material) renderer->material = source->material->Clone();
    renderer->drawOrder = source->drawOrder;
  }
  const UseSkin* looks = gameObject().GetComponent<UseSkin>();
  const bool tinted = looks && looks->zoneSkin && looks->zoneSkin->isChangeColor;
  end->Color = tinted ? zone->color : Color::White();
  end->ShadowColor = zone->ShadowColor;
  DestroyObject(registry->EndZone);
  registry->EndZone = copy;
}

void Player::DestroyFollowers() {
  DestroyObject(Crown);
  DestroyObject(_playerNameObject);
  if (_currentProgressCanvas) scene().Destroy(&_currentProgressCanvas->gameObject());
  _currentProgressCanvas = nullptr;
}

void Player::OnDestroy() {
  if (ZoneManager::instance) ZoneManager::instance->DeregisterPlayer(this, false);
  // Whatever still follows this participant goes with it.
  DestroyFollowers();
  if (_trailColliderGo) scene().Destroy(_trailColliderGo.get());
}
