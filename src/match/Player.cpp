#include "match/Player.h"

#include <algorithm>
#include <cmath>

#include "game/GameManager.h"
#include "match/FollowTarget.h"
#include "match/Playground.h"
#include "match/PoolManager.h"
#include "match/TrailCollider.h"
#include "match/Zone.h"
#include "match/ZoneManager.h"
#include "platform/input/Input.h"
#include "platform/core/Random.h"
#include "platform/physics/EdgeCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/LineRenderer.h"
#include "platform/scene/Layers.h"
#include "platform/scene/Scene.h"
#include "platform/tween/Tweens.h"

namespace {
constexpr float kRadToDeg = 57.29578f;
constexpr float kLinePointSpacing = 0.5f;  // arena units of travel per drawn trail point
constexpr float kTrailDepth = 0.8f;        // the drawn trail lies just behind the plane
constexpr int kColliderLag = 2;            // newest line points without collider
constexpr float kTrailEdgeRadius = 0.5f;
constexpr float kMaxTurnStep = 0.04f;      // seconds: turning never takes a longer frame
const Vec3 kAstarBoxHalf{0.25f, 0.25f, 0.25f};

// Rotation about the view axis that points the participant's local +y along d.
Quat HeadingTowards(Vec3 d) { return RotationZ(std::atan2(d.y, d.x) * kRadToDeg - 90.0f); }

Vec3 NormalizedOrZero(Vec3 v) {
  const float len = glm::length(v);
  return len < 0.00001f ? Vec3(0) : v / len;
}

Quat NlerpShortest(Quat from, Quat to, float t) {
  if (glm::dot(from, to) < 0) to = -to;
  return glm::normalize(Quat(from.w + (to.w - from.w) * t, from.x + (to.x - from.x) * t,
                             from.y + (to.y - from.y) * t, from.z + (to.z - from.z) * t));
}
}  // namespace

void Player::Awake() {
  _body = gameObject().GetComponent<Rigidbody2D>();
  std::vector<LineRenderer*> lines;
  gameObject().GetComponentsInChildren<LineRenderer>(lines, true);
  if (!lines.empty()) _trailLine = lines[0];
  if (lines.size() > 1) _burningLine = lines[1];
}

void Player::Start() {
  GameManager* game = GameManager::api();

  {  // speeds from the game's difficulty values
    const float bonus = IsIA && isIACheatSpeed ? Random::Range(minCheatSpeed, maxCheatSpeed) : 0.0f;
    if (game) {
      _baseSpeedIA = game->IASpeed;
      _baseRotationSpeed = game->PlayerRotationSpeed;
      _baseRotationSpeedIA = game->IARotationSpeed + bonus;
      _baseSpeed = game->PlayerSpeed;
    }
  }

  SetPercent();

  if (IsIA) {
    _started = true;
  } else {
    if (game && game->gameplayCamera) {
      if (auto* follow = game->gameplayCamera->GetComponent<FollowTarget>()) follow->SetTarget(&gameObject());
    }
    Invoke("StartAnim", 0.5f, [this] { StartAnim(); });
  }

  {  // the trail collider lives on its own object so it can sit at the arena origin
    GameObject* go = scene().CreateObject("TrailCollider_ne" + std::to_string(OwnerID));
    go->tag = "TrailCollider";
    go->layer = Layers::Zone;
    _trailCollider = go->AddComponent<EdgeCollider2D>();
    _trailCollider->SetEdgeRadius(kTrailEdgeRadius);
    _trailCollider->SetTrigger(true);
    _trailMarker = go->AddComponent<TrailCollider>();
    _trailMarker->OwnerID = OwnerID;
    _trailColliderGo = go;
  }
  ClearTrails();
  _lastPos = transform().position();
}

void Player::StartAnim() {
  GameManager* game = GameManager::api();
  FollowTarget* follow = game && game->gameplayCamera ? game->gameplayCamera->GetComponent<FollowTarget>() : nullptr;
  if (follow) follow->SetEnabled(false);
  const Vec2 home = _zone ? _zone->Offset : Vec2(0);
  transform().SetPosition(Vec3(home, -15));
  Ref<Player> self = this;
  Sequence drop = Tweens::Sequence();
  drop.Append(Tweens::MoveZ(transform(), 0.0f, 0.25f));
  drop.Append(Tweens::Scale(transform(), Vec3(1.2f, 1.2f, 0.5f), 0.1f));
  drop.Append(Tweens::Scale(transform(), Vec3(0.8f, 0.8f, 2.0f), 0.1f));
  drop.Append(Tweens::Scale(transform(), Vec3(1, 1, 1), 0.1f));
  drop.AppendCallback([self, follow = Ref<FollowTarget>(follow)] {
    if (!self) return;
    self->_started = true;
    self->_lastPos = self->transform().position();
    if (follow) follow->SetEnabled(true);
  });
}

void Player::Update() {
  GameManager* game = GameManager::api();
  if (!_started || !game || !game->IsStarted) return;
  const float dt = Time::deltaTime;

  if (_isDead) return;  // the wreck glides to a stop; its end comes with death handling

  if (!_firstZoneUpdate) {
    SetPercent();
    _firstZoneUpdate = true;
  }

  {  // keep a round arena's participants on the ground
    Playground* arena = Playground::Instance;
    if (arena && !game->IsMapsGame()) {
      Vec3 p = transform().position();
      const float len = glm::length(p);
      if (len > arena->Radius()) transform().SetPosition(p * (arena->Radius() / len));
    }
  }

  float speed = 0, turnFactor = 0;
  Quat target;
  Steer(dt, speed, turnFactor, target);

  {  // turn, then move along the new heading
    const float t = std::clamp(turnFactor * std::min(dt, kMaxTurnStep), 0.0f, 1.0f);
    transform().SetRotation(NlerpShortest(transform().rotation(), target, t));
    if (_body) {
      _body->angularVelocity = 0;
      const Vec3 up = transform().up();
      _body->velocity = Vec2(up.x, up.y) * speed;
    }
  }

  {  // cutting samples, at home and away
    frameTimeCuttingPoints += dt;
    if (frameTimeCuttingPoints > frameTimeToPrintCuttingPoints) {
      const Vec3 p = transform().position();
      _cuttingPoints.emplace_back(p.x, p.y);
      frameTimeCuttingPoints = 0;
    }
  }

  if (!_inZone) SampleTrail(dt);
  _lastPos = transform().position();
}

void Player::Steer(float /*dt*/, float& speed, float& turnFactor, Quat& target) {
  GameManager* game = GameManager::api();
  const bool tutorialDone = game && game->isFinishIntro;
  if (!IsIA || !tutorialDone) {
    Vec3 d = IsIA ? Vec3(0.5f, 0.5f, 0) : Vec3(Input::GetAxis("Horizontal"), Input::GetAxis("Vertical"), 0);
    d = NormalizedOrZero(d);
    if (glm::dot(d, d) < 0.00001f) d = _lastMovement;
    target = HeadingTowards(d);
    _lastMovement = d;
    speed = _baseSpeed;
    turnFactor = _baseRotationSpeed;
    return;
  }
  target = HeadingTowards(botDestination - transform().position());
  turnFactor = _baseRotationSpeedIA;
  speed = _baseSpeedIA;
}

void Player::SampleTrail(float dt) {
  const Vec3 p = transform().position();
  frameTime += dt;
  if (frameTime > frameTimeToPrint) {
    _points.emplace_back(p.x, p.y);
    frameTime = 0;
  }
  if (glm::length(p - _lastTrailPos) <= kLinePointSpacing) return;
  _lastTrailPos = p;

  if (_inOtherZone && PoolManager::Instance) {
    if (GameObject* mask = PoolManager::Instance->GetTrailMask()) {
      Transform& t = mask->transform();
      t.localScale.y = transform().localScale.y;
      t.SetPosition(p + Vec3(0, 0, 1));
      t.SetEulerZ(transform().eulerZ() + 90.0f);
      _trailMasks.push_back(mask);
    }
  }

  if (!_trailLine) return;
  if (_trailLine->positionCount() == 0) _trailLine->points.push_back(Vec3(_lastPos.x, _lastPos.y, kTrailDepth));
  _trailLine->points.push_back(Vec3(p.x, p.y, kTrailDepth));

  const int count = _trailLine->positionCount();
  if (count > 3 && !_isBurning && _trailCollider) {
    _colliderPoints.clear();
    for (int i = 0; i < count - kColliderLag; ++i) {
      const Vec3& q = _trailLine->points[size_t(i)];
      _colliderPoints.emplace_back(q.x, q.y);
    }
    _trailCollider->SetPoints(_colliderPoints);
    if (!_trailColliderGo->activeSelf()) _trailColliderGo->SetActive(true);
    _trailMarker->Init();
    _trailMarker->OwnerID = OwnerID;
    QueueAstarBox(p);
  }
}

void Player::QueueAstarBox(Vec3 centre) {
  if (GameManager* game = GameManager::api()) game->AddAstarRecalculation(centre, kAstarBoxHalf);
}

void Player::OnZoneExit() {
  if (!_inZone) return;
  _inZone = false;
  _points.emplace_back(_lastPos.x, _lastPos.y);
  if (_zone) _zone->SetPlayerExitPosition(_lastPos);
  _isBurning = false;
}

void Player::OnZoneEnter() {
  if (_inZone) return;
  if (_isBurning) {
    _isBurning = false;
    _points.clear();
    _cuttingPoints.clear();
    ClearTrails();
  } else {
    DrawShape();
  }
  if (_zone) _zone->ReinitPlayerExitPosition();
  _inZone = true;
  frameTime = 0;
}

void Player::DrawShape() {
  _drawing = true;
  if (_zone) _zone->DrawZone(_points);
  SetPercent();
  for (Ref<Zone>& z : zoneList)
    if (z && !z->IsDestroyed()) z->CutZone(_zone.get(), _cuttingPoints);
  zoneList.clear();
  _points.clear();
  _cuttingPoints.clear();
  ClearTrails();
  if (GameManager* game = GameManager::api(); game && !IsIA) game->AdaptCamera();
}

void Player::OnZoneEnter(Zone* zone) {
  if (std::none_of(zoneList.begin(), zoneList.end(), [zone](const Ref<Zone>& z) { return z.get() == zone; }))
    zoneList.push_back(zone);
  _curentZone = zone;
  _inOtherZone = true;
  zone->OnPlayerEnter(this);
}

void Player::OnZoneExit(Zone* zone) {
  if (_curentZone.get() == zone) _inOtherZone = false;
  zone->OnPlayerExit(this);
}

void Player::ForceZoneExit(Zone* zone) { zone->OnPlayerExit(this); }

void Player::ClearTrails() {
  if (_trailCollider) {
    for (const Vec2& q : _trailCollider->points()) QueueAstarBox(Vec3(q, 0));
    _trailCollider->SetPoints({});
    if (_trailColliderGo) _trailColliderGo->SetActive(false);
  }
  for (Ref<GameObject>& mask : _trailMasks)
    if (mask) mask->SetActive(false);
  _trailMasks.clear();
  if (_trailLine) _trailLine->points.clear();
  if (_burningLine) _burningLine->points.clear();
}

void Player::UpdateSpeed() {
  if (GameManager* game = GameManager::api()) {
    _baseSpeedIA = game->IASpeed;
    _baseRotationSpeed = game->PlayerRotationSpeed;
    _baseRotationSpeedIA = game->IARotationSpeed;
  }
}

void Player::SetPercent() {
  if (_zone && Playground::Instance) _zonePercent = Playground::Instance->GetPercent(_zone->GetMeshArea());
}

void Player::OnTriggerEnter2D(Collider2D& other) {
  GameObject& o = other.gameObject();
  if (!o.CompareTag("Zone")) return;  // trails and obstacles come with burning and death
  Transform* parent = o.transform().parent();
  Zone* zone = parent ? parent->gameObject().GetComponent<Zone>() : nullptr;
  if (!zone) return;
  if (zone->OwnerID == OwnerID) OnZoneEnter();
  else OnZoneEnter(zone);
}

void Player::OnTriggerExit2D(Collider2D& other) {
  GameObject& o = other.gameObject();
  if (!o.CompareTag("Zone")) return;
  Transform* parent = o.transform().parent();
  Zone* zone = parent ? parent->gameObject().GetComponent<Zone>() : nullptr;
  if (!zone) return;
  if (zone->OwnerID == OwnerID) OnZoneExit();
  else OnZoneExit(zone);
}

void Player::OnDestroy() {
  if (ZoneManager::instance) ZoneManager::instance->DeregisterPlayer(this, false);
  if (_trailColliderGo) scene().Destroy(_trailColliderGo.get());
}
