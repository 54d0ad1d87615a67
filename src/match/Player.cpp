// Player: creation, the per-frame step and the trail, entering and leaving territories.
#include "match/Player.h"

#include <algorithm>
#include <cmath>

#include "bots/IA.h"
#include "game/GameManager.h"
#include "match/FollowTarget.h"
#include "match/MatchFeedback.h"
#include "match/Playground.h"
#include "match/PoolManager.h"
#include "match/SkinParameter.h"
#include "match/TrailCollider.h"
#include "match/UseSkin.h"
#include "match/Zone.h"
#include "match/ZoneManager.h"
#include "platform/core/Random.h"
#include "platform/input/Input.h"
#include "platform/physics/EdgeCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/Layers.h"
#include "platform/scene/Scene.h"
#include "platform/tween/Tweens.h"
#include "ui/UIManager.h"
#include "platform/core/Trig.h"

namespace {
constexpr float kRadToDeg = 57.29578f;
constexpr float kLinePointSpacing = 0.5f;  // arena units of travel per drawn trail point
constexpr float kTrailDepth = 0.8f;        // the drawn trail lies just behind the plane
// With 10 line points the collider covers the first 8, so it ends short of the participant.
constexpr int kColliderLag = 2;            // newest line points without collider
constexpr float kTrailEdgeRadius = 0.5f;
// Caps the turn after a slow frame, which could otherwise swing the participant round in a single
// step.
constexpr float kMaxTurnStep = 0.04f;      // seconds: turning never takes a longer frame
constexpr float kSinkDepthOfDeath = 50;    // a dead participant this far behind the plane dies for good
constexpr int kLevelOfFullBotBonus = 20;   // bots reach their full level bonus here
const Vec3 kAstarBoxHalf{0.25f, 0.25f, 0.25f};

// Rotation about the view axis that points the participant's local +y along d.
Quat HeadingTowards(Vec3 d) { return RotationZ(Trig::Atan2(d.y, d.x) * kRadToDeg - 90.0f); }

Vec3 NormalizedOrZero(Vec3 v) {
  const float len = glm::length(v);
  return len < 0.00001f ? Vec3(0) : v / len;
}

// Blends the components linearly and normalizes the result. A quaternion and its negative are the
// same rotation, so the sign flip picks the shorter way round.
Quat NlerpShortest(Quat from, Quat to, float t) {
  if (glm::dot(from, to) < 0) to = -to;
  return glm::normalize(Quat(from.w + (to.w - from.w) * t, from.x + (to.x - from.x) * t,
                             from.y + (to.y - from.y) * t, from.z + (to.z - from.z) * t));
}

// Null without a game manager, a gameplay camera or a FollowTarget on it; callers must check.
FollowTarget* CameraFollow() {
  GameManager* game = GameManager::api();
  return game && game->gameplayCamera ? game->gameplayCamera->GetComponent<FollowTarget>() : nullptr;
}
}  // namespace

void Player::Awake() {
  _body = gameObject().GetComponent<Rigidbody2D>();
  std::vector<LineRenderer*> lines;
  // The order of the children matters: the first line renderer found, inactive ones included,
  // draws the trail and the second the burning trail.
  gameObject().GetComponentsInChildren<LineRenderer>(lines, true);
  if (!lines.empty()) _trailLine = lines[0];
  if (lines.size() > 1) _burningLine = lines[1];
  // A template that names its parts instead of linking them works as well.
  if (!skinContainer)
    if (Transform* t = transform().Find("SkinContainer")) skinContainer = &t->gameObject();
  if (!ZoneParticles)
    if (Transform* t = transform().Find("ZoneParticles")) ZoneParticles = t->gameObject().GetComponent<ParticleSystem>();
  if (skinContainer) _skinContainerRest = skinContainer->transform().localRotation;
}

// The order of the blocks counts: the name label must exist before it is hidden, the trail
// collider before ClearTrails empties it, and the looks must be applied before the speed bonus is
// read from the skin.
void Player::Start() {
  GameManager* game = GameManager::api();
  coinCollectedInMap = 0;
  comboInMatch.clear();

  {  // speeds from the game's difficulty values; the human's forward speed waits for its car
    // The random bonus goes to bots with isIACheatSpeed and raises their turning speed, not their
    // forward speed.
    const float bonus = IsIA && isIACheatSpeed ? Random::Range(minCheatSpeed, maxCheatSpeed) : 0.0f;
    if (game) {
      _baseSpeedIA = game->IASpeed;
      _baseRotationSpeed = game->PlayerRotationSpeed;
      _baseRotationSpeedIA = game->IARotationSpeed + bonus;
    }
  }

  MakeNameLabel();
  _ia = gameObject().GetComponent<IA>();

  {  // crown, share, and the ranking that the new participant joins
    MakeCrown();
    totalTimeTop1 = 0;
    endTop1();
    SetPercent();
    if (!IsIA) SetKillCount(0);
    if (UIManager* hub = UIManager::Instance) hub->UpdateRanking();
    else if (ZoneManager::instance) ZoneManager::instance->GetSortedPlayerList();
  }

  // Bots may move at once. The human waits 0.5 s here and about 0.55 s for the drop; the end of
  // StartAnim then sets `_started`.
  if (IsIA) {
    _started = true;
  } else {
    if (_playerNameObject) _playerNameObject->SetActive(false);
    if (FollowTarget* follow = CameraFollow()) follow->SetTarget(&gameObject());
    Invoke("StartAnim", 0.5f, [this] { StartAnim(); });
  }

  {  // the trail collider lives on its own object so it can sit at the arena origin
    GameObject* go = scene().CreateObject("TrailCollider_ne" + std::to_string(OwnerID));
    go->tag = "TrailCollider";
    go->layer = Layers::Zone;
    _trailCollider = go->AddComponent<EdgeCollider2D>();
    _trailCollider->SetEdgeRadius(kTrailEdgeRadius);
    // As a trigger the trail reports contacts without pushing anyone aside.
    _trailCollider->SetTrigger(true);
    _trailMarker = go->AddComponent<TrailCollider>();
    _trailMarker->OwnerID = OwnerID;
    _trailColliderGo = go;
  }
  // Leaves the new collider empty and its object inactive until SampleTrail has enough points.
  ClearTrails();

  {  // looks, then what the car changes: speed and crown height
    UseSkin* looks = gameObject().GetComponent<UseSkin>();
    if (looks) looks->Apply();
    reFreshPlayerName(PlayerName);
    const float speedBonus = looks && looks->skin ? looks->skin->speedBonus : 0.0f;
    // The bonus is a percentage: a game speed of 10 with a speedBonus of 15 gives 11.5.
    if (game) _baseSpeed = game->PlayerSpeed + (speedBonus / 100.0f) * game->PlayerSpeed;
    SetCrownOffset();
    MakeLevelBar();
  }
  _lastPos = transform().position();
}

// Drops the human from z = -15 onto its territory, then squashes and stretches it back to scale 1.
// The camera stops following until the landing, and Update does nothing for this participant
// before then.
void Player::StartAnim() {
  GameManager* game = GameManager::api();
  FollowTarget* follow = CameraFollow();
  if (follow) follow->SetEnabled(false);
  if (_playerNameObject) _playerNameObject->SetActive(true);
  const Vec2 home = _zone ? _zone->Offset : Vec2(0);
  transform().SetPosition(Vec3(home, -15));
  if (Skin && !(game && game->HidePlayer)) Skin->SetActive(true);
  // The sequence runs on after this call, so it holds Refs and tests them before use.
  Ref<Player> self = this;
  Sequence drop = Tweens::Sequence();
  drop.Append(Tweens::MoveZ(transform(), 0.0f, 0.25f));
  drop.Append(Tweens::Scale(transform(), Vec3(1.2f, 1.2f, 0.5f), 0.1f));
  drop.Append(Tweens::Scale(transform(), Vec3(0.8f, 0.8f, 2.0f), 0.1f));
  drop.Append(Tweens::Scale(transform(), Vec3(1, 1, 1), 0.1f));
  drop.AppendCallback([self, follow = Ref<FollowTarget>(follow)] {
    if (!self) return;
    self->_started = true;
    // The tween moved the participant outside Update; without this the first step would work with
    // a position from before the drop.
    self->_lastPos = self->transform().position();
    if (follow) follow->SetEnabled(true);
  });
}

// One step runs in a fixed order: arena limit, steering, turning, velocity, trail. It needs a
// started participant and a running game; a dead participant only has its depth watched.
void Player::Update() {
  GameManager* game = GameManager::api();
  if (!_started || !game || !game->IsStarted) return;
  const float dt = Time::deltaTime;

  if (_isDead) {  // the wreck glides to a stop
    if (transform().position().z > kSinkDepthOfDeath) Die();
    return;
  }

  if (!_firstZoneUpdate) {
    SetPercent();
    _firstZoneUpdate = true;
  }

  {  // keep a round arena's participants on the ground
    Playground* arena = Playground::Instance;
    if (arena && !game->IsMapsGame()) {
      Vec3 p = transform().position();
      const float len = glm::length(p);
      // Pulls the participant back along its own direction: with radius 40 and distance 50 the
      // position is scaled by 0.8 and lands on the edge.
      if (len > arena->Radius()) transform().SetPosition(p * (arena->Radius() / len));
    }
  }

  float speed = 0, turnFactor = 0;
  Quat target;
  Steer(speed, turnFactor, target);

  {  // turn, then move along the new heading
    // The share of the turn made this frame: factor 10 at 0.016 s gives 0.16, and at 0.1 s the
    // time is cut to 0.04 and gives 0.4. The clamp prevents turning past the target.
    const float t = std::clamp(turnFactor * std::min(dt, kMaxTurnStep), 0.0f, 1.0f);
    transform().SetRotation(NlerpShortest(transform().rotation(), target, t));
    if (_body) {
      // Clears any spin from physics, since the heading is set by hand.
      _body->angularVelocity = 0;
      const Vec3 up = transform().up();
      // The up vector is read after the rotation is set, so the velocity follows the new heading
      // in the same frame.
      _body->velocity = Vec2(up.x, up.y) * speed;
    }
  }

  if (!_inZone) SampleTrail(dt);
  // Must come after SampleTrail, which uses the previous frame's position to start the line.
  _lastPos = transform().position();
}

// Chooses speed, turn factor and target rotation. The human uses the input axes; bots use their
// IA's destination, except before the intro is finished, when they head diagonally with the
// human's speeds.
void Player::Steer(float& speed, float& turnFactor, Quat& target) {
  GameManager* game = GameManager::api();
  const bool tutorialDone = game && game->isFinishIntro;
  if (!IsIA || !tutorialDone) {
    Vec3 d = IsIA ? Vec3(0.5f, 0.5f, 0) : Vec3(Input::GetAxis("Horizontal"), Input::GetAxis("Vertical"), 0);
    d = NormalizedOrZero(d);
    // Without input the last direction is kept, so the participant never stops for lack of a key.
    if (glm::dot(d, d) < 0.00001f) d = _lastMovement;
    target = HeadingTowards(d);
    _lastMovement = d;
    speed = _baseSpeed;
    turnFactor = _baseRotationSpeed;
    return;
  }
  // A bot without an IA heads straight on along its own up vector.
  const Vec3 destination = _ia ? _ia->GetCurrentDestination() : transform().position() + transform().up();
  target = HeadingTowards(destination - transform().position());
  turnFactor = _baseRotationSpeedIA;
  speed = _baseSpeedIA;
  // `game` cannot be null here: the branch above returns unless tutorialDone is true, which
  // requires it.
  if (game->EnableLevelKill || game->EnableLevelZone) {
    // Bigger bots are faster and turn quicker, up to level 20.
    const float t = std::clamp(float(_level - 1) / float(kLevelOfFullBotBonus - 1), 0.0f, 1.0f);
    // Level 1 adds nothing, level 10 about 0.95 to turning and 1.9 to speed, and level 20 or more
    // the full 2 and 4.
    turnFactor += 2 * t;
    speed += 4 * t;
  }
}

// Records the trip twice: `_points` by elapsed time, for the outline that becomes territory, and
// the line by distance travelled, for drawing and for the collider.
void Player::SampleTrail(float dt) {
  const Vec3 p = transform().position();
  frameTime += dt;
  if (frameTime > frameTimeToPrint) {
    _points.emplace_back(p.x, p.y);
    frameTime = 0;
  }
  // Standing nearly still still adds outline points above, but no line points, masks or collider
  // updates.
  if (glm::length(p - _lastTrailPos) <= kLinePointSpacing) return;
  _lastTrailPos = p;

  // Masks are laid only over another's territory and remembered in `_trailMasks`, so that
  // ClearTrails can switch them off.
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
  // The line starts with the previous frame's position, so the first sample already gives a
  // segment to draw.
  if (_trailLine->positionCount() == 0) _trailLine->points.push_back(Vec3(_lastPos.x, _lastPos.y, kTrailDepth));
  _trailLine->points.push_back(Vec3(p.x, p.y, kTrailDepth));

  const int count = _trailLine->positionCount();
  // At least 4 line points leave 2 for the collider, the fewest that form an edge. A burning trail
  // gets no further collider updates.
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

// Asks for the path data in a small box around a trail point to be recalculated. It is needed both
// when a point is added and when ClearTrails removes the trail.
void Player::QueueAstarBox(Vec3 centre) {
  if (GameManager* game = GameManager::api()) game->AddAstarRecalculation(centre, kAstarBoxHalf);
}

// Starts a trip. Repeated calls while already outside are ignored, so the outline keeps a single
// start, the last recorded position.
void Player::OnZoneExit() {
  if (!_inZone) return;
  _inZone = false;
  _points.emplace_back(_lastPos.x, _lastPos.y);
  if (_zone) _zone->SetPlayerExitPosition(_lastPos);
  _isBurning = false;
}

// Ends a trip. The shape is drawn while the exit position is still stored, and only then is that
// position reset and the participant marked as home, which stops the trail sampling in Update.
void Player::OnZoneEnter() {
  if (_inZone) return;
  if (_isBurning) {  // home in time: the participant lives, the trip captures nothing
    _isBurning = false;
    _points.clear();
    ClearTrails();
  } else {
    DrawShape();
  }
  if (_zone) _zone->ReinitPlayerExitPosition();
  _inZone = true;
  if (IsIA && _ia) _ia->ChooseRandomDestinations();
  if (!IsIA) MatchFeedback::Vibrate(VibrationKind::Medium);
  frameTime = 0;
  if (ZoneParticles) ZoneParticles->Stop();
}

// Turns the trip into territory. The own zone grows first, because the others are cut with its new
// shape; deaths come last, after the outline and the trail have been cleared.
void Player::DrawShape() {
  _drawing = true;
  if (_zone) _zone->DrawZone(_points);
  SetPercent();
  // Every territory the new one overlaps loses that ground: those entered on the trip first,
  // in the order entered, then any other the outline reaches (enclosed, or overlapping
  // already). One left with nothing dies with its owner afterwards, killed by this one.
  std::vector<Ref<Zone>> emptied;
  // Skips null, destroyed and own zones. Emptied ones are only collected, so nobody dies while the
  // loops below are still running.
  auto take = [&](Zone* z) {
    if (z && z != _zone.get() && !z->IsDestroyed() && z->CutZone(_zone.get()) == GroundLoss::Emptied)
      emptied.push_back(z);
  };
  for (Ref<Zone>& z : zoneList) take(z.get());
  if (ZoneManager* registry = ZoneManager::instance) {
    // Works on a copy of the registry's list. The check against zoneList keeps a territory entered
    // on the trip from being cut a second time.
    const std::vector<Zone*> others = registry->Zones();
    for (Zone* z : others)
      if (std::none_of(zoneList.begin(), zoneList.end(), [z](const Ref<Zone>& e) { return e.get() == z; })) take(z);
  }
  zoneList.clear();
  _points.clear();
  ClearTrails();
  // Checked again, since one death in this loop may already have destroyed a later zone.
  for (Ref<Zone>& z : emptied) {
    if (!z || z->IsDestroyed()) continue;
    // The owner's route passes this participant on as the killer; a zone without an owner simply
    // dies.
    if (Player* owner = z->Owner.get()) owner->LoseTerritory(this);
    else z->Die();
  }
  if (GameManager* game = GameManager::api(); game && !IsIA) game->AdaptCamera();
}

// Notes a foreign territory entered on the trip. Entering it again adds no second entry, so
// zoneList keeps the order of first entry for DrawShape.
void Player::OnZoneEnter(Zone* zone) {
  if (std::none_of(zoneList.begin(), zoneList.end(), [zone](const Ref<Zone>& z) { return z.get() == zone; }))
    zoneList.push_back(zone);
  _curentZone = zone;
  _inOtherZone = true;
  zone->OnPlayerEnter(this);
  if (ParticleSystem* fx = ZoneParticles.get()) {
    PropertyBlock block;
    fx->GetPropertyBlock(block);
    block.SetColor("_Color", zone->ShadowColor);
    fx->SetPropertyBlock(block);
    // A dead participant still gets the zone's tint on the effect but does not start it.
    if (!_isDead) {
      fx->startColor = zone->color;
      fx->Play();
    }
  }
}

void Player::OnZoneExit(Zone* zone) {
  // With touching territories B may be entered before A is left. `_curentZone` is then B, so
  // leaving A keeps the flag set.
  if (_curentZone.get() == zone) _inOtherZone = false;
  zone->OnPlayerExit(this);
  if (ZoneParticles) ZoneParticles->Stop();
}

// Tells the zone that the participant left and stops the effect, but leaves `_inOtherZone` and
// `_curentZone` as they are.
void Player::ForceZoneExit(Zone* zone) {
  zone->OnPlayerExit(this);
  if (ZoneParticles) ZoneParticles->Stop();
}

void Player::ClearTrails() {
  if (_trailCollider) {
    // The points must be queued before SetPoints empties them, or the path data would keep the old
    // trail as an obstacle.
    for (const Vec2& q : _trailCollider->points()) QueueAstarBox(Vec3(q, 0));
    _trailCollider->SetPoints({});
    if (_trailColliderGo) _trailColliderGo->SetActive(false);
  }
  // Masks are switched off rather than destroyed, so they can be used again.
  for (Ref<GameObject>& mask : _trailMasks)
    if (mask) mask->SetActive(false);
  _trailMasks.clear();
  if (_trailLine) _trailLine->points.clear();
  if (_burningLine) _burningLine->points.clear();
}

// Start copies the game's difficulty values, so a later change reaches this participant only
// through this call. Bots get the plain turning speed without the random bonus, and the human's
// `_baseSpeed` stays as Start set it.
void Player::UpdateSpeed() {
  if (GameManager* game = GameManager::api()) {
    _baseSpeedIA = game->IASpeed;
    _baseRotationSpeed = game->PlayerRotationSpeed;
    _baseRotationSpeedIA = game->IARotationSpeed;
  }
}
